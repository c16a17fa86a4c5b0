#include <gtest/gtest.h>

#include "launch/launch_request.h"
#include "launch/process_launcher.h"

namespace kolvareno {
namespace {

struct RequestCase {
  const char* program;
  const char* parameters;
  LaunchRequest expected;
};

class LaunchRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(LaunchRequestTest, ChoosesVerbFileTailAndDirectory) {
  const RequestCase& c = GetParam();
  const LaunchRequest got = MakeLaunchRequest(c.program, c.parameters);
  EXPECT_EQ(got.verb, c.expected.verb);
  EXPECT_EQ(got.file, c.expected.file);
  EXPECT_EQ(got.parameters, c.expected.parameters);
  EXPECT_EQ(got.directory, c.expected.directory);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchRequestTest,
    ::testing::Values(
        // A bare name starts in the current directory and is found on the path.
        RequestCase{"notepad.exe", "C:\\Temp\\a.txt", {"open", "notepad.exe", "C:\\Temp\\a.txt", ""}},
        // The tail goes through untouched: no quotes added, blanks kept.
        RequestCase{"C:\\Tools\\ed.exe", "  /x  C:\\My Files\\a b.txt ",
                    {"open", "C:\\Tools\\ed.exe", "  /x  C:\\My Files\\a b.txt ", "C:\\Tools\\"}},
        RequestCase{"C:ed.exe", "", {"open", "C:ed.exe", "", "C:"}},
        RequestCase{"%TOOLS%\\ed.exe", "x", {"open", "%TOOLS%\\ed.exe", "x", "%TOOLS%\\"}},
        // Directory part stops at the last of backslash or colon.
        RequestCase{"\\\\srv\\share:x\\ed.exe", "", {"open", "\\\\srv\\share:x\\ed.exe", "", "\\\\srv\\share:x\\"}},
        // No program: the document is edited, with no tail, in its own folder.
        RequestCase{"", "C:\\Temp\\a.txt", {"edit", "C:\\Temp\\a.txt", "", "C:\\Temp\\"}},
        RequestCase{"", "a.txt", {"edit", "a.txt", "", ""}}));

class RefusingLauncher : public ProcessLauncher {
 public:
  ProcessHandle LaunchProgram(const std::string&, const std::string&) override { return 0; }
  ProcessStatus QueryProcess(ProcessHandle process) override {
    ++queries;
    ProcessStatus status;
    status.running = process == 7;
    if (!status.running) status.exitCode = 1;
    return status;
  }
  void ReleaseProcess(ProcessHandle) override {}
  int queries = 0;
};

TEST(IsProcessRunningTest, NoHandleIsNotRunningAndNotAsked) {
  RefusingLauncher launcher;
  EXPECT_FALSE(IsProcessRunning(launcher, 0));
  EXPECT_EQ(launcher.queries, 0);
  EXPECT_TRUE(IsProcessRunning(launcher, 7));
  // An ended process is not running, whatever its exit status.
  EXPECT_FALSE(IsProcessRunning(launcher, 8));
  EXPECT_EQ(launcher.queries, 2);
}

}  // namespace
}  // namespace kolvareno
