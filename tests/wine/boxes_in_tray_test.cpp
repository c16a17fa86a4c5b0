// The job's boxes while kolvareno.exe sits in the notification area, end to
// end: each box opens topmost and in front with the program's task-bar
// button back, the tray icon announces it with a balloon of its caption and
// first line, and once the last box is answered the program is back in the
// tray where the run goes on.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "wine/harness/edit_job.h"
#include "wine/harness/tray_recorder.h"

namespace kolvareno {
namespace {

using rig::EditJob;
using rig::kJobMs;
using rig::TrayRecorder;
using rig::TrayRequest;

// "Größe" in the system's ANSI code page, as the ERP exports it.
const std::string kTrayAnsiExport = "Gr\xF6\xDF" "e";

struct TrayBox {
  std::string firstLine;  // "" for the job's file name
  UINT balloonIcon;
  int button;
};

struct TrayBoxCase {
  const char* name;
  std::string script;
  std::string runnerOptions;
  std::vector<std::string> switches;
  std::string exported;  // the file's bytes at the start; "" for the usual
  std::vector<TrayBox> boxes;
  bool runGoesOn;  // after the last answer
};

void PrintTo(const TrayBoxCase& c, std::ostream* out) { *out << c.name; }

// The requests that carry a balloon.
std::vector<TrayRequest> BalloonRequests(TrayRecorder& recorder) {
  std::vector<TrayRequest> balloons;
  for (const TrayRequest& request : recorder.Requests())
    if (request.command == NIM_MODIFY && (request.flags & NIF_INFO)) balloons.push_back(request);
  return balloons;
}

class BoxesInTrayUnderWine : public ::testing::TestWithParam<TrayBoxCase> {};

TEST_P(BoxesInTrayUnderWine, EachBoxIsInFrontWithItsButtonAndABalloonAndTheTrayComesBack) {
  const TrayBoxCase& c = GetParam();
  TrayRecorder recorder;
  ASSERT_TRUE(recorder.Receives());
  EditJob job;
  ASSERT_TRUE(job.Prepare(c.script, c.runnerOptions));
  if (!c.exported.empty()) {
    ASSERT_TRUE(rig::WriteFileBytes(job.file, c.exported));
  }
  std::vector<std::string> switches{"/M:1"};
  switches.insert(switches.end(), c.switches.begin(), c.switches.end());
  ASSERT_TRUE(job.Start(switches));
  const HWND app = job.run.AppWindow();
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(rig::Within(kJobMs, [&] { return IsIconic(app) && !IsWindowVisible(app); })) << "not in the tray";

  std::size_t balloonsBefore = 0;
  for (std::size_t i = 0; i < c.boxes.size(); ++i) {
    const TrayBox& expected = c.boxes[i];
    const std::string firstLine = expected.firstLine.empty() ? job.file : expected.firstLine;
    SCOPED_TRACE("box " + std::to_string(i + 1) + ": " + firstLine);
    HWND box = job.run.WaitForMessageBox("Warnung", kJobMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(rig::MessageBoxText(box).substr(0, firstLine.size()), firstLine);
    EXPECT_NE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "not topmost";
    EXPECT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return GetForegroundWindow() == box; }))
        << "not in front";
    EXPECT_TRUE(IsWindowVisible(app) && IsIconic(app)) << "no task-bar button for the box's owner";
    ASSERT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return BalloonRequests(recorder).size() > balloonsBefore; }));
    const std::vector<TrayRequest> balloons = BalloonRequests(recorder);
    const TrayRequest& balloon = balloons[balloonsBefore];
    EXPECT_EQ(balloon.balloonTitle, "Warnung");
    EXPECT_EQ(balloon.balloon, firstLine);
    EXPECT_EQ(balloon.balloonIcon, expected.balloonIcon);
    ASSERT_TRUE(rig::PressButton(box, expected.button));
    // The answer takes the balloon away: an empty one follows.
    ASSERT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return BalloonRequests(recorder).size() > balloonsBefore + 1; }));
    EXPECT_EQ(BalloonRequests(recorder)[balloonsBefore + 1].balloon, "");
    balloonsBefore = BalloonRequests(recorder).size();
  }
  if (c.runGoesOn) {
    EXPECT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return IsIconic(app) && !IsWindowVisible(app); }))
        << "not back in the tray";
    EXPECT_FALSE(IsWindowVisible(job.run.MainWindow()));
  } else {
    EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  }
}

// The editor saves after the start-up has put the program into the tray.
const std::string kTraySaveThenStay = "sleep 2500\nsave eins\nsleep 60000\n";
const std::string kTraySaveAndEnd = "sleep 2500\nsave eins\n";

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxesInTrayUnderWine,
    ::testing::Values(
        TrayBoxCase{"AFailedWriteBack", kTraySaveThenStay, "/exit:1", {}, "",
                {{"Fehler beim Aktualisieren", NIIF_INFO, IDOK}}, true},
        // Written back only at the editor's end, which fails: the failure,
        // then the question whether to try again; No ends the run.
        TrayBoxCase{"TheRetryQuestion", kTraySaveAndEnd, "/exit:1", {"/U:0", "/N:1"}, "",
                {{"Fehler beim Aktualisieren", NIIF_INFO, IDOK}, {"", NIIF_INFO, IDNO}}, false},
        // Without AutoUpdate the end handling asks whether to write back.
        TrayBoxCase{"TheEndHandlingsQuestion", kTraySaveAndEnd, "/ms:300", {"/U:0", "/N:0"}, "",
                {{"", NIIF_INFO, IDNO}}, false},
        TrayBoxCase{"TheEncodingQuestion", "sleep 2500\nsave \\xEF\\xBB\\xBFneu\nsleep 60000\n", "/ms:300", {},
                kTrayAnsiExport, {{"", NIIF_WARNING, IDNO}}, true}),
    [](const ::testing::TestParamInfo<TrayBoxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kolvareno
