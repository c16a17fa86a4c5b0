#include <gtest/gtest.h>

#include "launch/launch_request.h"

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
        // Directory part stops at the last of backslash, slash or colon.
        RequestCase{"\\\\srv\\share:x\\ed.exe", "", {"open", "\\\\srv\\share:x\\ed.exe", "", "\\\\srv\\share:x\\"}},
        RequestCase{"C:/Tools/ed.exe", "", {"open", "C:/Tools/ed.exe", "", "C:/Tools/"}},
        // No program: the document is edited, with no tail, in its own folder.
        RequestCase{"", "C:\\Temp\\a.txt", {"edit", "C:\\Temp\\a.txt", "", "C:\\Temp\\"}},
        RequestCase{"", "a.txt", {"edit", "a.txt", "", ""}}));

}  // namespace
}  // namespace kolvareno
