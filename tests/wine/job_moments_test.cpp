// Commands that come at the awkward moments of an edit job, on kolvareno.exe
// started for real: inside a write-back's failure box, during the end
// handling's wait and question, during the final FOP and during Fertig. What
// counts is seen from outside: which FOPs the runner ran and when, which
// boxes came, how many editors were started, and whether the run ended.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "wine/harness/edit_job.h"

namespace kolvareno {
namespace {

using rig::EditJob;
using rig::kFinalFop;
using rig::kJobMs;
using rig::kWriteBackFop;

// The editor saves once and ends after the hand-off boundary, so that its
// end is the end handling's; with /U:0 /N:1 nothing is written back before
// it, and the end handling writes back without asking.
const std::string kSaveAndEnd = "sleep 2500\nsave eins\n";
const std::vector<std::string> kWriteBackOnlyAtTheEnd = {"/U:0", "/N:1"};
// From a start to the end handling's first FOP, under load and emulation.
constexpr DWORD kToEndHandlingMs = 20000;

// Starts the job on kSaveAndEnd writing back only at the end, over DDE to a
// fake ERP client that takes 2.5 s over each request.
bool StartWithASlowErp(EditJob& job, rig::FakeErp& erp) {
  if (!job.Prepare(kSaveAndEnd) || !erp.Start("/delay:2500")) return false;
  std::vector<std::string> switches = kWriteBackOnlyAtTheEnd;
  switches.insert(switches.end(), {"/Q:ddesrvname", "/D:" + erp.Service()});
  return job.Start(switches);
}

// The commands seen by the runner, the FOP of each alone.
std::vector<std::string> Fops(const EditJob& job) {
  std::vector<std::string> fops;
  for (const std::string& line : job.RunnerCommandLines())
    fops.push_back(line.find(kFinalFop) != std::string::npos       ? kFinalFop
                   : line.find(kWriteBackFop) != std::string::npos ? kWriteBackFop
                                                                   : line);
  return fops;
}

using Fop = std::vector<std::string>;

// Starts the job with an editor that stays open and a runner set by
// `runnerOptions`, presses `command` once the editor is up, and waits until
// the runner of the write-back it started runs.
bool InTheWriteBacksWaitAfter(EditJob& job, ControlId command, const std::string& runnerOptions) {
  return job.Prepare("sleep 60000\n", runnerOptions) && job.Start() &&
         !job.run.WaitForLogText("erfolgreich, Handle:", true).empty() && job.run.ClickButton(command) &&
         rig::Within(kJobMs, [&] { return job.FopRunning(kWriteBackFop); });
}

// Verwerfen inside the failure box, with an Aktualisieren queued before it:
// neither the queued write-back nor the end handling's retry question or
// final FOP may follow once the box is gone.
TEST(JobMomentsUnderWine, VerwerfenInAFailedWriteBacksBoxStartsNoFopAfterIt) {
  const struct {
    const char* name;
    std::string script;
    std::vector<std::string> switches;
  } cases[] = {
      {"while the editor runs", "sleep 800\nsave eins\nsleep 60000\n", {}},
      {"in the end handling", kSaveAndEnd, kWriteBackOnlyAtTheEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditJob job;
    ASSERT_TRUE(job.Prepare(c.script, "/exit:1"));
    ASSERT_TRUE(job.Start(c.switches));
    HWND box = job.run.WaitForMessageBox("Warnung", kToEndHandlingMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(rig::MessageBoxText(box), "Fehler beim Aktualisieren");
    ASSERT_TRUE(job.run.ChooseTrayMenuItem('a'));
    ASSERT_TRUE(job.run.ChooseTrayMenuItem('v'));
    // The end may take the box down itself; where it does not, the user does.
    if (!rig::Within(3000, [&] { return !IsWindow(box); })) {
      EXPECT_TRUE(rig::PressButton(box, IDOK));
    }
    EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
    EXPECT_EQ(Fops(job), Fop{kWriteBackFop});
  }
}

// Fertig while the end handling waits for its write-back's runner: the end
// handling goes on to its final FOP, once, and then the run ends although
// AutoExit is off.
TEST(JobMomentsUnderWine, FertigDuringTheEndHandlingsWriteBackRunsTheFinalFopOnceAndEnds) {
  EditJob job;
  ASSERT_TRUE(job.Prepare(kSaveAndEnd, "/ms:3000"));
  std::vector<std::string> switches = kWriteBackOnlyAtTheEnd;
  switches.push_back("/X:0");
  ASSERT_TRUE(job.Start(switches));
  ASSERT_TRUE(rig::Within(kToEndHandlingMs, [&] { return job.FopRunning(kWriteBackFop); }));
  // Twice is once.
  ASSERT_TRUE(job.run.ClickButton(IdBtReady));
  ASSERT_TRUE(job.run.ChooseMenuItem(IdMenuReady));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_EQ(Fops(job), (Fop{kWriteBackFop, kFinalFop}));
  EXPECT_TRUE(rig::OneAtATime(job.RunnerRuns()));
}

// Fertig from the tray menu while the end handling asks whether to write
// back: the answer is still followed, then the final FOP runs once and the
// run ends although AutoExit is off.
TEST(JobMomentsUnderWine, FertigDuringTheEndHandlingsQuestionRunsTheFinalFopOnceAndEnds) {
  for (const int button : {IDYES, IDNO}) {
    SCOPED_TRACE(button == IDYES ? "Yes" : "No");
    EditJob job;
    ASSERT_TRUE(job.Prepare(kSaveAndEnd));
    ASSERT_TRUE(job.Start({"/U:0", "/N:0", "/X:0"}));
    HWND question = job.run.WaitForMessageBox("Warnung", kToEndHandlingMs);
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(rig::MessageBoxText(question), job.file + "\rnicht aktualisiert !\r\rJetzt aktualisieren ?");
    ASSERT_TRUE(job.run.ChooseTrayMenuItem('f'));
    // Answered once the program has taken the command from its menu.
    ASSERT_TRUE(job.run.Responds());
    EXPECT_TRUE(rig::PressButton(question, button));
    EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
    EXPECT_EQ(Fops(job), button == IDYES ? (Fop{kWriteBackFop, kFinalFop}) : Fop{kFinalFop});
  }
}

// Aktualisieren while the final FOP's runner runs: the ERP's edit is being
// closed, so no write-back may run beside it or after it.
TEST(JobMomentsUnderWine, AktualisierenDuringTheFinalFopStartsNoWriteBack) {
  EditJob job;
  ASSERT_TRUE(job.Prepare(kSaveAndEnd, "/ms:2500"));
  ASSERT_TRUE(job.Start(kWriteBackOnlyAtTheEnd));
  ASSERT_TRUE(rig::Within(kJobMs, [&] { return job.FopRunning(kFinalFop); }));
  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  ASSERT_TRUE(job.run.ChooseMenuItem(IdMenuReWrite));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_EQ(Fops(job), (Fop{kWriteBackFop, kFinalFop}));
  EXPECT_TRUE(rig::OneAtATime(job.RunnerRuns()));
}

// The same over DDE: the ERP client serves other requests while it works on
// the final FOP's, so one sent meanwhile would be seen there. The command
// is sent, so that it is handled inside the wait for the reply for certain.
TEST(JobMomentsUnderWine, AktualisierenDuringTheFinalFopsDdeRequestSendsNoRequest) {
  EditJob job;
  rig::FakeErp erp;
  ASSERT_TRUE(StartWithASlowErp(job, erp));
  HWND main = job.run.MainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(rig::Within(kJobMs, [&] { return rig::CountContaining(erp.Requests(), kFinalFop) > 0; }));
  // Its answer is not waited for: a write-back run inside would hold it.
  rig::SendWithTimeout(main, WM_COMMAND, MAKEWPARAM(IdMenuReWrite, 0), 0);
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::vector<std::string> requests = erp.Requests();
  EXPECT_EQ(rig::CountContaining(requests, kWriteBackFop), 1);
  EXPECT_EQ(rig::CountContaining(requests, kFinalFop), 1);
  ASSERT_FALSE(requests.empty());
  EXPECT_NE(requests.back().find(kFinalFop), std::string::npos) << "nothing after the final FOP";
}

// Öffnen while Fertig's write-back waits for its runner: the run is on its
// way out, and an editor started now would be left behind by it.
TEST(JobMomentsUnderWine, OeffnenDuringFertigsWriteBackStartsNoSecondEditor) {
  EditJob job(rig::UniqueName("moments_editor") + ".exe");
  ASSERT_TRUE(InTheWriteBacksWaitAfter(job, IdBtReady, "/ms:3000"));
  ASSERT_TRUE(job.run.ClickButton(IdBtOpen));
  ASSERT_TRUE(job.run.ChooseMenuItem(IdMenuOpen));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_EQ(rig::ProcessesNamed(job.editorName).size(), 1u);
  EXPECT_EQ(Fops(job), Fop{kWriteBackFop});
}

// A write-back that fails (the ERP busy) and would be followed by the final
// FOP or the end of the run asks whether to try again: at the editor's end,
// and after Fertig during the end handling, after a hand-off and while the
// editor runs. Yes writes back once more (the runner works again by then),
// No goes on as before.
TEST(JobMomentsUnderWine, AFailedLastWriteBackAsksToTryAgain) {
  enum class Fertig { None, InTheFailureBox, AfterLogLine };
  const struct {
    const char* name;
    std::string script;
    std::vector<std::string> switches;
    Fertig fertig;
    const char* logLine;  // Fertig's button is clicked once the log has it
    bool finalFop;
  } moments[] = {
      {"the editor's end", kSaveAndEnd, kWriteBackOnlyAtTheEnd, Fertig::None, nullptr, true},
      // AutoExit off: Fertig ends the run.
      {"Fertig during the end handling", kSaveAndEnd, {"/U:0", "/N:1", "/X:0"}, Fertig::InTheFailureBox, nullptr,
       true},
      {"Fertig after a hand-off", "handoff\nsleep 60000\n", {}, Fertig::AfterLogLine, "sofort beendet", true},
      {"Fertig while the editor runs", "sleep 60000\n", {}, Fertig::AfterLogLine, "erfolgreich, Handle:", false},
  };
  for (const auto& m : moments) {
    for (const int button : {IDYES, IDNO}) {
      SCOPED_TRACE(std::string(m.name) + (button == IDYES ? ", Yes" : ", No"));
      EditJob job;
      ASSERT_TRUE(job.Prepare(m.script, "/exit:1"));
      ASSERT_TRUE(job.Start(m.switches));
      if (m.fertig == Fertig::AfterLogLine) {
        ASSERT_FALSE(job.run.WaitForLogText(m.logLine, true, kToEndHandlingMs).empty());
        ASSERT_TRUE(job.run.ClickButton(IdBtReady));
      }
      HWND failure = job.run.WaitForMessageBox("Warnung", kToEndHandlingMs);
      ASSERT_NE(failure, nullptr);
      ASSERT_EQ(rig::MessageBoxText(failure), "Fehler beim Aktualisieren");
      if (m.fertig == Fertig::InTheFailureBox) {
        ASSERT_TRUE(job.run.ChooseTrayMenuItem('f'));
      }
      ASSERT_TRUE(job.SetRunnerOptions(""));
      ASSERT_TRUE(rig::PressButton(failure, IDOK));
      HWND question = job.run.WaitForMessageBox("Warnung");
      ASSERT_NE(question, nullptr);
      EXPECT_EQ(rig::MessageBoxText(question), job.file + "\rwurde NICHT aktualisiert !\r\rNochmal versuchen ?");
      EXPECT_TRUE(rig::PressButton(question, button));
      EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
      Fop expected{kWriteBackFop};
      if (button == IDYES) expected.push_back(kWriteBackFop);
      if (m.finalFop) expected.push_back(kFinalFop);
      EXPECT_EQ(Fops(job), expected);
    }
  }
}

// Aktualisieren from the tray menu while the retry question is open,
// answered No, with AutoExit off: the request runs once the question is
// answered, and does not linger to write back at a later editor's end.
TEST(JobMomentsUnderWine, AktualisierenDuringTheRetryQuestionDoesNotOutliveTheEndHandling) {
  EditJob job;
  ASSERT_TRUE(job.Prepare(kSaveAndEnd, "/exit:1"));
  ASSERT_TRUE(job.Start({"/U:0", "/N:1", "/X:0"}));
  HWND failure = job.run.WaitForMessageBox("Warnung", kToEndHandlingMs);
  ASSERT_NE(failure, nullptr);
  ASSERT_TRUE(job.SetRunnerOptions(""));
  ASSERT_TRUE(rig::PressButton(failure, IDOK));
  HWND question = job.run.WaitForMessageBox("Warnung");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(job.run.ChooseTrayMenuItem('a'));
  ASSERT_TRUE(job.run.Responds());
  EXPECT_TRUE(rig::PressButton(question, IDNO));
  // One read of the runner's log for both: a second read may find it in
  // the runner's hands and come back empty.
  const auto finalFopsDone = [&](int count) {
    return rig::Within(kJobMs, [&] {
      const std::vector<rig::RunnerRun> runs = job.RunnerRuns();
      const int finals = static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const rig::RunnerRun& run) {
        return run.commandLine.find(kFinalFop) != std::string::npos;
      }));
      return finals == count && !runs.empty() && runs.back().end >= 0;
    });
  };
  ASSERT_TRUE(finalFopsDone(1));
  // A later editor that saves nothing.
  ASSERT_TRUE(job.SetEditorScript("sleep 2500\n"));
  ASSERT_TRUE(job.run.ClickButton(IdBtOpen));
  ASSERT_TRUE(finalFopsDone(2));
  EXPECT_EQ(Fops(job), (Fop{kWriteBackFop, kWriteBackFop, kFinalFop, kFinalFop}));
}

// Verwerfen while a write-back waits for its runner ends the run at once and
// does nothing else: no box, no further FOP, and the runner, which may still
// succeed, is left to run to its end. (What the log says then cannot be
// read from outside: the window goes in the same turn of the loop.)
TEST(JobMomentsUnderWine, VerwerfenDuringARunnerWaitEndsTheRunAndLeavesTheRunnerToFinish) {
  EditJob job;
  // The runner outlasts the program's way out, which under Wine takes some
  // seconds of its own.
  ASSERT_TRUE(InTheWriteBacksWaitAfter(job, IdBtReWrite, "/ms:8000"));
  ASSERT_TRUE(job.run.ClickButton(IdBtAbort));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_TRUE(job.FopRunning(kWriteBackFop)) << "the run ended without waiting for the runner";
  EXPECT_TRUE(rig::Within(kJobMs, [&] { return !job.FopRunning(kWriteBackFop); }));
  EXPECT_EQ(Fops(job), Fop{kWriteBackFop});
}

// The close box, Alt+F4 (which reaches the window as the close box's
// command) and the task bar's Close are Verwerfen. Sent while the end
// handling's write-back waits for the ERP client over DDE, where no runner
// wait meets the end of the run, they end it without the final FOP.
TEST(JobMomentsUnderWine, TheCloseBoxAndTheTaskBarsCloseEndTheRunAsVerwerfen) {
  for (const bool taskBar : {false, true}) {
    SCOPED_TRACE(taskBar ? "task bar" : "close box");
    EditJob job;
    rig::FakeErp erp;
    ASSERT_TRUE(StartWithASlowErp(job, erp));
    HWND window = taskBar ? job.run.AppWindow() : job.run.MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(rig::Within(kJobMs, [&] { return rig::CountContaining(erp.Requests(), kWriteBackFop) > 0; }));
    ASSERT_TRUE(rig::SendWithTimeout(window, WM_SYSCOMMAND, SC_CLOSE, 0));
    EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
    EXPECT_EQ(rig::CountContaining(erp.Requests(), kFinalFop), 0);
  }
}

}  // namespace
}  // namespace kolvareno
