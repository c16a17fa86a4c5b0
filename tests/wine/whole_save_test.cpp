// The save that reaches the "ERP" is a whole one, and the one that was
// judged: kolvareno.exe with the scripted editor writing a save slowly, keeping
// its file open, or saving again while the encoding question stands, and the
// fake runner keeping every text it was given.
#include <gtest/gtest.h>

#include <windows.h>

#include "wine/harness/edit_job.h"

namespace kolvareno {
namespace {

using rig::CountContaining;
using rig::EditJob;
using rig::kJobMs;
using rig::kWriteBackFop;
using rig::StoreEntries;

std::string StillWriting(const EditJob& job) {
  return "Datei " + job.file + " wird noch geschrieben, Aktualisierung wartet.";
}

TEST(SlowSaveUnderWine, ReachesTheErpWholeAndOnce) {
  EditJob job;
  ASSERT_TRUE(job.Prepare(
      "sleep 800\n"
      "openfile\n"
      "write halb\n"
      "sleep 2500\n"
      "write fertig\n"
      "closefile\n"
      "sleep 2500\n"));
  ASSERT_TRUE(job.Start());
  EXPECT_FALSE(job.run.WaitForLogText(StillWriting(job)).empty());
  const std::vector<std::string> log = job.run.WaitForLogText("Datei " + job.file + " aktualisiert.");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(CountContaining(log, StillWriting(job)), 1) << "one line for the save";
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));

  EXPECT_EQ(CountContaining(job.RunnerCommandLines(), kWriteBackFop), 1);
  const std::vector<std::string> stored = StoreEntries(job.store);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.front(), "halbfertig");
}

// An editor that keeps its file open while it runs: its save still reaches
// the ERP, once the file has stayed unchanged for ten seconds.
TEST(SlowSaveUnderWine, AFileKeptOpenIsWrittenBackOnceItStaysUnchanged) {
  EditJob job;
  const std::string released = job.run.Folder().File("freigegeben");
  ASSERT_TRUE(job.Prepare("sleep 800\nopenfile\nwrite offen\nwaitfile " + released + "\nclosefile\n"));
  ASSERT_TRUE(job.Start());
  EXPECT_TRUE(rig::Within(kJobMs, [&] { return !StoreEntries(job.store).empty(); }));
  EXPECT_EQ(StoreEntries(job.store), std::vector<std::string>{"offen"}) << "while the editor still held the file";
  EXPECT_FALSE(job.run.WaitForLogText("Datei " + job.file + " bleibt geöffnet, Aktualisierung ohne Warten.").empty());
  ASSERT_TRUE(rig::WriteFileBytes(released, ""));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
}

// The editor saves again while the encoding question about its first save
// stands: Yes to that question does not send the second save unasked.
TEST(JudgedSaveUnderWine, ASaveMadeDuringTheQuestionIsAskedAboutBeforeItIsSent) {
  EditJob job;
  const std::string saveAgain = job.run.Folder().File("nochmal");
  const std::string done = job.run.Folder().File("fertig");
  ASSERT_TRUE(job.Prepare("sleep 800\nsave \\xEF\\xBB\\xBFGr\\xC3\\xB6\\xC3\\x9Fe\nwaitfile " + saveAgain +
                          "\nsave neu\\xEF\\xBF\\xBD\nwaitfile " + done + "\n"));
  ASSERT_TRUE(rig::WriteFileBytes(job.file, "Gr\xF6\xDF" "e"));
  ASSERT_TRUE(job.Start());

  HWND box = job.run.WaitForMessageBox("Warnung", 15000);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(rig::MessageBoxText(box).find("wurde als UTF-8 gespeichert"), std::string::npos);
  ASSERT_TRUE(rig::WriteFileBytes(saveAgain, ""));
  ASSERT_TRUE(rig::Within(kJobMs, [&] {
    return rig::ReadFileBytes(job.editorLog).value_or("").find("save neu") != std::string::npos;
  }));
  ASSERT_TRUE(rig::PressButton(box, IDYES));

  box = job.run.WaitForMessageBox("Warnung", 15000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(rig::MessageBoxText(box), job.file +
                                          "\renthält 1 Zeichen, die der Editor nicht lesen konnte.\r"
                                          "Sie wären im ERP verloren.\r\rTrotzdem zurückschreiben ?");
  EXPECT_TRUE(StoreEntries(job.store).empty()) << "nothing was sent before the answer";
  ASSERT_TRUE(rig::PressButton(box, IDYES));
  EXPECT_TRUE(rig::Within(kJobMs, [&] { return !StoreEntries(job.store).empty(); }));
  ASSERT_TRUE(rig::WriteFileBytes(done, ""));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_EQ(CountContaining(job.RunnerCommandLines(), kWriteBackFop), 1);
  const std::vector<std::string> stored = StoreEntries(job.store);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.front(), "neu\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kolvareno
