// The end of the Windows session on kolvareno.exe started for real: the test
// asks the program's windows, as Windows does before a logoff, whether the
// session may end (WM_QUERYENDSESSION), and tells them that it ends
// (WM_ENDSESSION). A save the ERP never took is kept as a copy, the tray
// icon goes before the program answers, and the run ends; a FOP in flight
// holds the end up until it is done.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <ostream>
#include <optional>

#include "wine/harness/edit_job.h"
#include "wine/harness/tray_recorder.h"

namespace kolvareno {
namespace {

using rig::CopyingEditJob;
using rig::CountContaining;
using rig::kFinalFop;
using rig::kJobMs;
using rig::kWriteBackFop;

constexpr LPARAM kLogoff = static_cast<LPARAM>(ENDSESSION_LOGOFF);
// The editor saves once and stays open: only the session's end ends the run.
const char* const kSaveAndStay = "sleep 800\nsave neu\nsleep 60000\n";

// An edit job that goes into the tray once its editor runs, with a stand-in
// notification area that sees the icon come and go.
struct SessionJob {
  rig::TrayRecorder tray;  // declared first: the program ends before it
  CopyingEditJob job;

  bool Start(std::vector<std::string> switches) {
    switches.push_back("/M:1");
    return tray.Receives() && job.Start(switches) && !tray.WaitFor(1).empty();
  }
  // What `window` answers when asked whether the session may end; nullopt
  // when it gave no answer in time.
  static std::optional<DWORD_PTR> Ask(HWND window) {
    DWORD_PTR answer = 0;
    if (!rig::SendWithTimeout(window, WM_QUERYENDSESSION, 0, kLogoff, rig::kSendTimeoutMs, &answer))
      return std::nullopt;
    return answer;
  }
};

struct SessionEndCase {
  const char* name;
  const char* runnerOptions;
  std::vector<std::string> switches;
  // The moment the session ends at, once the test has waited for it.
  std::function<bool(CopyingEditJob&)> reached;
  const char* kept;  // the copy's bytes; null: no copy
};

void PrintTo(const SessionEndCase& c, std::ostream* out) { *out << c.name; }

class SessionEnd : public ::testing::TestWithParam<SessionEndCase> {};

TEST_P(SessionEnd, KeepsWhatTheErpNeverTookAndEndsTheRun) {
  const SessionEndCase& c = GetParam();
  SessionJob s;
  ASSERT_TRUE(s.job.Prepare(kSaveAndStay, c.runnerOptions));
  ASSERT_TRUE(s.Start(c.switches));
  ASSERT_TRUE(c.reached(s.job));
  const HWND main = s.job.run.MainWindow();
  const HWND app = s.job.run.AppWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(app, nullptr);

  // Windows asks each top-level window; each of ours answers for the job.
  EXPECT_EQ(SessionJob::Ask(main), std::optional<DWORD_PTR>(TRUE));
  EXPECT_EQ(SessionJob::Ask(app), std::optional<DWORD_PTR>(TRUE));
  // Asked twice, the job has kept one copy by the time it said yes.
  const std::vector<std::string> names = s.job.CopyNames();
  if (c.kept) {
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(rig::ReadFileBytes(s.job.copies + names[0]), std::optional<std::string>(c.kept));
    EXPECT_FALSE(s.job.run.WaitForLogText(s.job.KeptLine(names[0])).empty());
  } else {
    EXPECT_TRUE(names.empty());
  }

  EXPECT_EQ(s.tray.Send(main, WM_ENDSESSION, TRUE, kLogoff), std::optional<LRESULT>(0));
  // The process may be ended as soon as it has answered: the icon was gone
  // by then.
  const std::vector<rig::TrayRequest> told = s.tray.Requests();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back().command, static_cast<DWORD>(NIM_DELETE));
  EXPECT_TRUE(told.back().beforeAnswer);
  // The application window's turn of the same end, if the program still
  // takes it.
  rig::SendWithTimeout(app, WM_ENDSESSION, TRUE, kLogoff, 1000);
  EXPECT_EQ(s.job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_EQ(s.tray.Requests().size(), told.size()) << "nothing shown or taken out after the answer";
  EXPECT_EQ(s.job.CopyNames(), names) << "no copy besides";
  EXPECT_EQ(CountContaining(s.job.RunnerCommandLines(), kFinalFop), 0) << "the run ends as at Verwerfen";
  if (!c.kept) {
    EXPECT_EQ(GetFileAttributesA(s.job.appData.c_str()), INVALID_FILE_ATTRIBUTES) << "not even a folder";
  }
}

bool EditorHasSaved(CopyingEditJob& job) {
  return rig::Within(kJobMs, [&] {
    return CountContaining(job.EditorLogLines(), "save neu") > 0;
  });
}

bool FailureBoxStands(CopyingEditJob& job) {
  HWND box = job.run.WaitForMessageBox("Warnung", kJobMs);
  return box && rig::MessageBoxText(box) == "Fehler beim Aktualisieren";
}

bool SaveInErp(CopyingEditJob& job) {
  return !job.run.WaitForLogText("Datei " + job.file + " aktualisiert.", false, kJobMs).empty();
}

INSTANTIATE_TEST_SUITE_P(
    SessionEndUnderWine, SessionEnd,
    ::testing::Values(SessionEndCase{"ASaveNotWrittenBack", "", {"/U:0"}, &EditorHasSaved, "neu"},
                      // Nobody is there to answer the box any more.
                      SessionEndCase{"AFailedWriteBackWhoseBoxStands", "/exit:1", {}, &FailureBoxStands, "neu"},
                      SessionEndCase{"EverySaveInTheErp", "", {}, &SaveInErp, nullptr}),
    [](const ::testing::TestParamInfo<SessionEndCase>& info) { return std::string(info.param.name); });

// Windows waits about five seconds for an answer; the runner takes four.
// The program answers no at once and ends by itself once the save has
// reached the ERP.
TEST(SessionEndUnderWine, AWriteBackInFlightHoldsTheEndUpUntilItIsDone) {
  SessionJob s;
  ASSERT_TRUE(s.job.Prepare(kSaveAndStay, "/when:" + kWriteBackFop + "\r\n/ms:4000"));
  ASSERT_TRUE(s.Start({}));
  ASSERT_TRUE(rig::Within(kJobMs, [&] { return s.job.FopRunning(kWriteBackFop); }));
  EXPECT_EQ(SessionJob::Ask(s.job.run.MainWindow()), std::optional<DWORD_PTR>(FALSE));
  EXPECT_EQ(SessionJob::Ask(s.job.run.AppWindow()), std::optional<DWORD_PTR>(FALSE));
  ASSERT_TRUE(s.job.FopRunning(kWriteBackFop)) << "asked only after the runner had ended";
  EXPECT_FALSE(s.job.run.WaitForExit(0).has_value());

  EXPECT_EQ(s.job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::vector<rig::RunnerRun> runs = s.job.RunnerRuns();
  ASSERT_EQ(runs.size(), 1u) << "nothing started after the write-back";
  EXPECT_NE(runs[0].end, -1) << "the program ended before its runner";
  EXPECT_EQ(rig::StoreEntries(s.job.store), std::vector<std::string>{"neu"});
  EXPECT_EQ(GetFileAttributesA(s.job.appData.c_str()), INVALID_FILE_ATTRIBUTES) << "no copy";
}

}  // namespace
}  // namespace kolvareno
