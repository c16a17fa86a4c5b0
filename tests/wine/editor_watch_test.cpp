// A whole edit job end to end: kolvareno.exe opens the scripted editor on the
// file, each save reaches the "ERP" (the fake runner or the fake ERP client's
// DDE server, which keep what they were given in a store file), the editor's
// end runs the last write-back, the final FOP and AutoExit.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "wine/harness/edit_job.h"
#include "wine/harness/tray_recorder.h"

namespace kolvareno {
namespace {

using rig::CountContaining;
using rig::EditJob;
using rig::kFinalFop;
using rig::kJobMs;
using rig::kWriteBackFop;
using rig::StoreEntries;

TEST(EditJobUnderWine, EverySaveReachesTheErpThroughTheRunner) {
  EditJob job;
  ASSERT_TRUE(job.Prepare(
      "sleep 800\n"
      "save eins\n"
      // The first write-back has begun once the runner has stored it: this
      // save comes while that runner still works.
      "waitfile " + job.store + "\n"
      "save zwei\n"
      // Time for the first runner to end and the second to start and store
      // "zwei" before the next save, with room for a machine under load.
      "sleep 5000\n"
      // Two saves within one second.
      "save drei\n"
      "save vier\n"
      "sleep 2000\n",
      "/ms:1500"));
  ASSERT_TRUE(job.Start());
  // The editor ends; the last write-back, the final FOP and AutoExit follow.
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));

  const std::vector<std::string> commands = job.RunnerCommandLines();
  EXPECT_EQ(CountContaining(commands, kFinalFop), 1);
  ASSERT_FALSE(commands.empty());
  EXPECT_NE(commands.back().find(kFinalFop), std::string::npos) << "the final FOP runs last";
  const std::vector<std::string> stored = StoreEntries(job.store);
  ASSERT_GE(stored.size(), 4u);
  EXPECT_EQ(stored[0], "eins");
  EXPECT_EQ(stored[1], "zwei") << "the save made during the first write-back was written back next";
  EXPECT_EQ(stored[stored.size() - 2], "vier") << "the last write-back took the last save";
}

// An ERP client that writes the text it was given back into the file moves
// the file's date and leaves its bytes: that is no save of the user's, so
// no write-back follows it, and the job does not go round in a loop.
TEST(EditJobUnderWine, ARunnerThatRewritesTheFileGetsOneWriteBackPerSave) {
  EditJob job;
  ASSERT_TRUE(job.Prepare("sleep 800\nsave eins\nwaitfile " + job.store + "\nsleep 2500\nsave zwei\nsleep 2500\n",
                          "/when:" + kWriteBackFop + "\r\n/rewrite:" + job.file + "\r\n/ms:300"));
  ASSERT_TRUE(job.Start());
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));

  const std::vector<std::string> commands = job.RunnerCommandLines();
  EXPECT_EQ(CountContaining(commands, kWriteBackFop), 2);
  EXPECT_EQ(CountContaining(commands, kFinalFop), 1);
  const std::vector<std::string> runnerLog = rig::SplitLines(rig::ReadFileBytes(job.runnerLog).value_or(""));
  EXPECT_EQ(CountContaining(runnerLog, "REWRITE "), CountContaining(commands, kWriteBackFop))
      << "each write-back's runner moved the file's date";
  const std::vector<std::string> stored = StoreEntries(job.store);
  ASSERT_GE(stored.size(), 2u);
  EXPECT_EQ(stored[0], "eins");
  EXPECT_EQ(stored[1], "zwei");
}

TEST(EditJobUnderWine, EverySaveReachesTheErpOverDde) {
  EditJob job;
  const std::string erpStore = job.run.Folder().File("erp-store.txt");
  ASSERT_TRUE(job.Prepare("sleep 800\nsave eins\nwaitfile " + erpStore +
                          "\nsave zwei\nsleep 2500\nsave drei\nsave vier\nsleep 2000\n"));
  rig::FakeErp erp;
  ASSERT_TRUE(erp.Start("/delay:1500 \"/copy:" + job.file + "\" /store:" + erpStore));
  ASSERT_TRUE(job.Start({"/Q:ddesrvname", "/D:" + erp.Service()}));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));

  EXPECT_EQ(rig::ReadFileBytes(erpStore), std::optional<std::string>("vier"));
  const std::vector<std::string> requests = erp.LogLines();
  EXPECT_EQ(CountContaining(requests, kFinalFop), 1);
  EXPECT_GE(CountContaining(requests, kWriteBackFop), 3) << "eins, zwei, and vier at least";
  EXPECT_TRUE(job.RunnerCommandLines().empty());
}

TEST(EditJobUnderWine, WithoutAutoUpdateTheEndAsksAndOnlyYesWritesBack) {
  for (int button : {IDYES, IDNO}) {
    SCOPED_TRACE(button == IDYES ? "Yes" : "No");
    EditJob job;
    ASSERT_TRUE(job.Prepare("sleep 800\nsave neu\nsleep 1500\n"));
    ASSERT_TRUE(job.Start({"/U:0", "/N:0"}));
    HWND question = job.run.WaitForMessageBox("Warnung", 15000);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(rig::MessageBoxText(question), job.file + "\rnicht aktualisiert !\r\rJetzt aktualisieren ?");
    EXPECT_TRUE(rig::PressButton(question, button));
    EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
    const std::vector<std::string> commands = job.RunnerCommandLines();
    EXPECT_EQ(CountContaining(commands, kWriteBackFop), button == IDYES ? 1 : 0);
    EXPECT_EQ(CountContaining(commands, kFinalFop), 1) << "the final FOP runs after either answer";
  }
}

TEST(EditJobUnderWine, FertigWritesBackUnchangedAndLeavesTheEditorRunning) {
  EditJob job;
  ASSERT_TRUE(job.Prepare("sleep 60000\n"));
  ASSERT_TRUE(job.Start());
  ASSERT_FALSE(job.run.WaitForLogText("erfolgreich, Handle:", true).empty());
  ASSERT_TRUE(job.run.ClickButton(IdBtReady));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::vector<std::string> commands = job.RunnerCommandLines();
  EXPECT_EQ(CountContaining(commands, kWriteBackFop), 1);
  EXPECT_EQ(CountContaining(commands, kFinalFop), 0);
  EXPECT_EQ(StoreEntries(job.store), std::vector<std::string>{"alt"});
  EXPECT_TRUE(rig::ProcessRuns("scripted_editor.exe")) << "the editor outlives the program";
}

TEST(EditJobUnderWine, TheMainMenusAktualisierenAndFertigRunTheirCommands) {
  EditJob job;
  ASSERT_TRUE(job.Prepare("sleep 60000\n"));
  ASSERT_TRUE(job.Start());
  ASSERT_FALSE(job.run.WaitForLogText("erfolgreich, Handle:", true).empty());
  ASSERT_TRUE(job.run.ChooseMenuItem(IdMenuReWrite));
  ASSERT_FALSE(job.run.WaitForLogText("Datei " + job.file + " aktualisiert.").empty());
  EXPECT_FALSE(job.run.WaitForExit(0).has_value());
  ASSERT_TRUE(job.run.ChooseMenuItem(IdMenuReady));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_EQ(CountContaining(job.RunnerCommandLines(), kWriteBackFop), 2);
}

TEST(EditJobUnderWine, AnEditorThatHandsTheFileOnIsWatchedUntilFertig) {
  EditJob job;
  ASSERT_TRUE(job.Prepare("handoff\nsleep 1500\nsave weiter\nsleep 60000\n"));
  ASSERT_TRUE(job.Start());
  ASSERT_FALSE(job.run.WaitForLogText("sofort beendet", true, 15000).empty());
  // AutoExit is on, yet the job goes on: the save in the other instance
  // is written back.
  const std::string updated = "Datei " + job.file + " aktualisiert.";
  ASSERT_FALSE(job.run.WaitForLogText(updated, false, 15000).empty());
  EXPECT_FALSE(job.run.WaitForExit(0).has_value());
  ASSERT_TRUE(job.run.ClickButton(IdBtReady));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::vector<std::string> commands = job.RunnerCommandLines();
  EXPECT_EQ(CountContaining(commands, kWriteBackFop), 2);
  EXPECT_EQ(CountContaining(commands, kFinalFop), 1);
  EXPECT_EQ(StoreEntries(job.store).at(0), "weiter");
}

// Minimised into the tray, the job that waits for Fertig after a hand-off
// would sit where nobody looks: the main window comes up and says why, and
// the tray icon's tip says it once the window is back in the tray.
TEST(EditJobUnderWine, MinimisedAnEditorThatHandsTheFileOnBringsTheMainWindowUp) {
  rig::TrayRecorder recorder;
  ASSERT_TRUE(recorder.Receives());
  EditJob job;
  ASSERT_TRUE(job.Prepare("handoff\nsleep 60000\n"));
  ASSERT_TRUE(job.Start({"/M:1"}));
  const HWND main = job.run.MainWindow();
  const HWND app = job.run.AppWindow();
  ASSERT_TRUE(main && app);
  const std::vector<std::string> explained = job.run.WaitForLogText(
      "Die Datei bleibt überwacht; Fertig beendet die Bearbeitung nach dem letzten Speichern.", false, 15000);
  ASSERT_FALSE(explained.empty());
  EXPECT_FALSE(job.run.WaitForLogText("sofort beendet, Datei wird weiter überwacht.", true, 0).empty());
  EXPECT_TRUE(rig::Within(rig::kDefaultTimeoutMs,
                          [&] { return IsWindowVisible(main) && !IsIconic(main) && !IsIconic(app); }));
  // It was in the tray before: the icon went with the restore.
  std::vector<rig::TrayRequest> requests = recorder.WaitFor(2);
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].command, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(requests[0].tip, "Kolvareno");
  EXPECT_EQ(requests.back().command, static_cast<DWORD>(NIM_DELETE));

  // Back into the tray, the icon explains the wait.
  const std::size_t before = requests.size();
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  requests = recorder.WaitFor(before + 1);
  ASSERT_GT(requests.size(), before);
  EXPECT_EQ(requests[before].command, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(requests[before].tip, "Kolvareno: Datei überwacht; Fertig nach dem letzten Speichern");

  ASSERT_TRUE(job.run.ChooseMenuItem(IdMenuReady));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_EQ(CountContaining(job.RunnerCommandLines(), kFinalFop), 1);
}

// After a hand-off the job holds no editor: Öffnen starts it again and the
// job watches that one. The save made in the other instance, not written
// back yet, stays pending, so the new editor's end writes it back.
TEST(EditJobUnderWine, OeffnenAfterAHandOffStartsTheEditorAgainAndKeepsAPendingSave) {
  EditJob job;
  ASSERT_TRUE(job.Prepare("handoff\nsave weiter\nsleep 60000\n"));
  ASSERT_TRUE(job.Start({"/U:0", "/N:1"}));
  ASSERT_FALSE(job.run.WaitForLogText("sofort beendet", true, 15000).empty());
  ASSERT_TRUE(rig::Within(kJobMs, [&] {
    return CountContaining(job.EditorLogLines(), "save weiter") > 0;
  }));
  // The instance started now saves nothing and ends after the hand-off's bound.
  ASSERT_TRUE(job.SetEditorScript("sleep 2500\n"));
  ASSERT_TRUE(job.run.ClickButton(IdBtOpen));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::vector<std::string> commands = job.RunnerCommandLines();
  EXPECT_EQ(CountContaining(commands, kWriteBackFop), 1);
  EXPECT_EQ(CountContaining(commands, kFinalFop), 1);
  EXPECT_EQ(StoreEntries(job.store).at(0), "weiter");
}

TEST(EditJobUnderWine, AnEditorEndingWithAnErrorStatusIsSeenToEnd) {
  EditJob job;
  ASSERT_TRUE(job.Prepare("sleep 2500\nsave fertig\nexit 3\n"));
  ASSERT_TRUE(job.Start());
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::vector<std::string> commands = job.RunnerCommandLines();
  EXPECT_EQ(CountContaining(commands, kFinalFop), 1);
  EXPECT_EQ(StoreEntries(job.store).at(0), "fertig");
}

TEST(EditJobUnderWine, AFileReplacedRemovedOrTurnedIntoAFolderLosesNoSave) {
  EditJob job;
  ASSERT_TRUE(job.Prepare(
      "sleep 800\n"
      "saverename eins\n"  // written beside and renamed over the file
      "sleep 1500\n"
      "delete\n"
      "sleep 1200\n"
      "save zwei\n"
      "sleep 1500\n"
      "mkdir\n"
      "sleep 1200\n"));
  ASSERT_TRUE(job.Start());
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::vector<std::string> stored = StoreEntries(job.store);
  ASSERT_GE(stored.size(), 2u);
  EXPECT_EQ(stored[0], "eins");
  EXPECT_EQ(stored[1], "zwei");
  // A vanished file and a folder are no saves; the final FOP still runs once.
  EXPECT_EQ(CountContaining(job.RunnerCommandLines(), kWriteBackFop), 2);
  EXPECT_EQ(CountContaining(job.RunnerCommandLines(), kFinalFop), 1);
}

}  // namespace
}  // namespace kolvareno
