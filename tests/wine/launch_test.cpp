// The Win32 launcher, process probe and file probe against real processes
// (the sleeper peer) and real files.
#include <gtest/gtest.h>

#include <iostream>

#include "launch/file_probe_win32.h"
#include "launch/process_launcher_win32.h"
#include "launch/process_wait_win32.h"
#include "ui/platform/clock_win32.h"
#include "wine/harness/in_process.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::ScratchFolder;

constexpr DWORD kStartTimeoutMs = 10000;

// Waits for a process that the launcher started; the launcher keeps no
// handle of its own, so the test waits on the one it was given.
bool WaitForEnd(ProcessHandle process, DWORD timeoutMs = kStartTimeoutMs) {
  return WaitForSingleObject(ToWin32Handle(process), rig::Stretched(timeoutMs)) == WAIT_OBJECT_0;
}

std::string WithoutBackslash(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

// What a sleeper wrote with /report: its command line and its directory.
struct Report {
  std::string commandLine;
  std::string directory;
};

Report ReadReport(const std::string& path) {
  const std::vector<std::string> lines = rig::SplitLines(rig::ReadFileBytes(path).value_or(""));
  Report report;
  if (lines.size() > 0) report.commandLine = lines[0];
  if (lines.size() > 1) report.directory = lines[1];
  return report;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Sets the default value of a key under HKEY_CLASSES_ROOT (the prefix is a
// throw-away one; Wine does not look at per-user classes here).
bool SetClassesValue(const std::string& subKey, const std::string& value) {
  HKEY key = nullptr;
  if (RegCreateKeyA(HKEY_CLASSES_ROOT, subKey.c_str(), &key) != ERROR_SUCCESS) {
    return false;
  }
  const LONG result = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.Path().empty());
    sleeper = folder.CopyFromExeDirectory("sleeper.exe");
    ASSERT_FALSE(sleeper.empty()) << "sleeper.exe is not beside the test program";
  }
  void TearDown() override {
    for (ProcessHandle handle : started) {
      TerminateProcess(ToWin32Handle(handle), 1);
      launcher.ReleaseProcess(handle);
    }
  }
  ProcessHandle Launch(const std::string& program, const std::string& parameters) {
    const ProcessHandle handle = launcher.LaunchProgram(program, parameters);
    if (handle) started.push_back(handle);
    return handle;
  }

  ScratchFolder folder;
  std::string sleeper;
  Win32ProcessLauncher launcher;
  std::vector<ProcessHandle> started;
};

TEST_F(LaunchTest, PassesTheTailUnchangedAndStartsInTheProgramsFolder) {
  const std::string report = folder.File("report.txt");
  const std::string tail = "/report:" + report + "  two  blanks \"quoted part\" trailing ";
  const ProcessHandle process = Launch(sleeper, tail);
  ASSERT_NE(process, 0u);
  ASSERT_TRUE(WaitForEnd(process));
  const Report got = ReadReport(report);
  EXPECT_TRUE(EndsWith(got.commandLine, " " + tail))
      << "command line: [" << got.commandLine << "]";
  EXPECT_EQ(got.commandLine.find("\"" + tail), std::string::npos) << "the tail must not be quoted";
  EXPECT_EQ(got.directory, WithoutBackslash(folder.Path()));
}

TEST_F(LaunchTest, BareProgramNameStartsInTheCurrentDirectory) {
  ScratchFolder current;
  ASSERT_FALSE(current.CopyFromExeDirectory("sleeper.exe").empty());
  char before[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryA(current.Path().c_str()));
  const std::string report = folder.File("report.txt");
  const ProcessHandle process = Launch("sleeper.exe", "/report:" + report);
  SetCurrentDirectoryA(before);
  ASSERT_NE(process, 0u);
  ASSERT_TRUE(WaitForEnd(process));
  EXPECT_EQ(ReadReport(report).directory, WithoutBackslash(current.Path()));
}

TEST_F(LaunchTest, ExpandsEnvironmentVariablesInTheProgramName) {
  ASSERT_TRUE(SetEnvironmentVariableA("KV_PEER_DIR", WithoutBackslash(folder.Path()).c_str()));
  const std::string report = folder.File("report.txt");
  const ProcessHandle process = Launch("%KV_PEER_DIR%\\sleeper.exe", "/report:" + report);
  SetEnvironmentVariableA("KV_PEER_DIR", nullptr);
  ASSERT_NE(process, 0u);
  ASSERT_TRUE(WaitForEnd(process));
  // The directory part, %KV_PEER_DIR%\, is expanded as well.
  EXPECT_EQ(ReadReport(report).directory, WithoutBackslash(folder.Path()));
}

TEST_F(LaunchTest, MissingProgramGivesNoHandle) {
  rig::OwnBoxCloser closer;
  EXPECT_EQ(Launch(folder.File("no-such-program.exe"), "x"), 0u);
  // The shell may tell the user itself; record what it said, if anything.
  for (const rig::OwnBoxCloser::Box& box : closer.Stop()) {
    std::cout << "[ shell box ] " << box.caption << ": " << box.text << "\n";
    RecordProperty("shell_box", box.caption + ": " + box.text);
  }
}

TEST_F(LaunchTest, EmptyProgramEditsTheDocumentInItsFolder) {
  // A document kind of our own whose "edit" action is the sleeper, so the
  // test does not depend on what the system associates with .txt.
  const std::string report = folder.File("report.txt");
  const std::string command = "\"" + sleeper + "\" /report:" + report + " \"%1\"";
  ASSERT_TRUE(SetClassesValue(".kvtestdoc", "kvtestdoc"));
  ASSERT_TRUE(SetClassesValue("kvtestdoc\\shell\\edit\\command", command + " EDIT"));
  ASSERT_TRUE(SetClassesValue("kvtestdoc\\shell\\open\\command", command + " OPEN"));

  const std::string document = folder.File("job.kvtestdoc");
  ASSERT_TRUE(rig::WriteFileBytes(document, "text"));
  rig::OwnBoxCloser closer;  // a failed start would otherwise wait for a user
  const ProcessHandle process = Launch("", document);
  closer.Stop();
  RegDeleteTreeA(HKEY_CLASSES_ROOT, "kvtestdoc");
  RegDeleteTreeA(HKEY_CLASSES_ROOT, ".kvtestdoc");

  ASSERT_NE(process, 0u);
  ASSERT_TRUE(WaitForEnd(process));
  const Report got = ReadReport(report);
  EXPECT_NE(got.commandLine.find(document), std::string::npos) << got.commandLine;
  EXPECT_TRUE(EndsWith(got.commandLine, " EDIT")) << got.commandLine;
  EXPECT_EQ(got.directory, WithoutBackslash(folder.Path()));
}

TEST_F(LaunchTest, ProcessRunsUntilItEndsWhateverItsExitStatus) {
  for (DWORD exitCode : {0ul, 1ul, 259ul}) {
    SCOPED_TRACE(exitCode);
    const ProcessHandle process = Launch(sleeper, "/ms:400 /exit:" + std::to_string(exitCode));
    ASSERT_NE(process, 0u);
    EXPECT_TRUE(launcher.QueryProcess(process).running);
    EXPECT_FALSE(launcher.QueryProcess(process).exitCode.has_value());
    ASSERT_TRUE(WaitForEnd(process));
    // Ended with status 1, or even with the code that means "still active",
    // is ended: the exit code is only read once the process is signalled.
    const ProcessStatus status = launcher.QueryProcess(process);
    EXPECT_FALSE(status.running);
    EXPECT_EQ(status.exitCode, std::optional<std::uint32_t>(exitCode));
  }
}

TEST_F(LaunchTest, HandleThatCannotBeQueriedCountsAsEnded) {
  const ProcessStatus status = launcher.QueryProcess(0x7FFFFFF0u);
  EXPECT_FALSE(status.running);
  EXPECT_FALSE(status.exitCode.has_value());
}

TEST_F(LaunchTest, ReleaseClosesTheHandleAndLeavesTheProcessRunning) {
  const ProcessHandle process = launcher.LaunchProgram(sleeper, "/ms:5000");
  ASSERT_NE(process, 0u);
  HANDLE extra = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), ToWin32Handle(process), GetCurrentProcess(), &extra, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  launcher.ReleaseProcess(process);
  DWORD flags = 0;
  EXPECT_FALSE(GetHandleInformation(ToWin32Handle(process), &flags));
  EXPECT_EQ(WaitForSingleObject(extra, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  TerminateProcess(extra, 1);
  CloseHandle(extra);
}

TEST_F(LaunchTest, WaitReturnsOnTheProcessOnAMessageOrOnTime) {
  // Whatever earlier tests left in this thread's queue would wake the wait.
  rig::DispatchPending();
  const ProcessHandle process = Launch(sleeper, "/ms:300");
  ASSERT_NE(process, 0u);
  rig::DispatchPending();
  EXPECT_EQ(WaitForProcessOrMessage(process, 50), ProcessWait::TimedOut);

  // A message that was queued before the wait began wakes it at once.
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0));
  EXPECT_EQ(WaitForProcessOrMessage(process, 5000), ProcessWait::MessageArrived);
  rig::DispatchPending();

  EXPECT_EQ(WaitForProcessOrMessage(process, kStartTimeoutMs), ProcessWait::Ended);
}

// --- Win32FileProbe --------------------------------------------------------

class FileProbeTest : public ::testing::Test {
 protected:
  TDateTime DateOfFileWrittenAt(const DateTimeParts& local) {
    const std::string file = folder.File("dated.txt");
    EXPECT_TRUE(rig::WriteFileBytes(file, "x"));
    EXPECT_TRUE(rig::SetFileLocalWriteTime(file, local));
    return probe.ReadFileState(file).date;
  }
  ScratchFolder folder;
  Win32FileProbe probe;
};

TEST_F(FileProbeTest, NoNameMissingFileAndDirectoryHaveNoDateAndNoFile) {
  for (const std::string& name : {std::string(), folder.File("missing.txt"), folder.Path(),
                                  folder.Path().substr(0, folder.Path().size() - 1)}) {
    const FileState state = probe.ReadFileState(name);
    EXPECT_EQ(state.date, 0) << name;
    EXPECT_FALSE(state.stamp.exists) << name;
  }
  EXPECT_TRUE(probe.IsDirectory(folder.Path()));
  EXPECT_FALSE(probe.IsDirectory(folder.File("missing.txt")));
}

TEST_F(FileProbeTest, ReadsLocalWriteTimeInTwoSecondSteps) {
  EXPECT_EQ(DateOfFileWrittenAt({2024, 5, 17, 10, 15, 37, 250}), EncodeDateTime({2024, 5, 17, 10, 15, 36, 0}));
  EXPECT_EQ(DateOfFileWrittenAt({2024, 1, 17, 23, 59, 58, 0}), EncodeDateTime({2024, 1, 17, 23, 59, 58, 0}));
  EXPECT_EQ(DateOfFileWrittenAt({1980, 1, 1, 0, 0, 0, 0}), EncodeDateTime({1980, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(DateOfFileWrittenAt({2043, 12, 31, 23, 59, 59, 0}), EncodeDateTime({2043, 12, 31, 23, 59, 58, 0}));
}

TEST_F(FileProbeTest, DatesOutside1980To2043AreNoDate) {
  EXPECT_EQ(DateOfFileWrittenAt({1979, 12, 31, 23, 59, 59, 0}), 0);
  EXPECT_EQ(DateOfFileWrittenAt({2044, 1, 1, 0, 0, 0, 0}), 0);
  EXPECT_EQ(DateOfFileWrittenAt({2100, 6, 1, 12, 0, 0, 0}), 0);
  // Out of the date's span, the file is there all the same.
  EXPECT_TRUE(probe.ReadFileState(folder.File("dated.txt")).stamp.exists);
}

TEST_F(FileProbeTest, EverySaveGivesANewStampWhereTheDateStaysTheSame) {
  const std::string file = folder.File("saved.txt");
  // Two saves of the same size within one two-second step of the date.
  ASSERT_TRUE(rig::WriteFileBytes(file, "eins"));
  ASSERT_TRUE(rig::SetFileLocalWriteTime(file, {2026, 12, 16, 10, 15, 36, 100}));
  const FileState first = probe.ReadFileState(file);
  ASSERT_TRUE(rig::WriteFileBytes(file, "zwei"));
  ASSERT_TRUE(rig::SetFileLocalWriteTime(file, {2026, 12, 16, 10, 15, 37, 900}));
  const FileState second = probe.ReadFileState(file);
  EXPECT_TRUE(first.stamp.exists);
  EXPECT_EQ(first.stamp.size, 4u);
  EXPECT_EQ(first.date, EncodeDateTime({2026, 12, 16, 10, 15, 36, 0}));
  EXPECT_EQ(second.date, first.date);
  EXPECT_NE(first.stamp, second.stamp);
  EXPECT_FALSE(probe.IsDirectory(file));
}

// Only a writer's hold counts, however it shares the file; the look leaves
// no handle behind that could make the next save fail.
TEST_F(FileProbeTest, IsHeldForWritingOnlyWhileAnotherHandleMayWrite) {
  const std::string file = folder.File("held.txt");
  ASSERT_TRUE(rig::WriteFileBytes(file, "text"));
  struct Holder {
    const char* what;
    DWORD access, share;
    bool held;
  };
  const DWORD all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const Holder holders[] = {
      {"a writer sharing reading", GENERIC_WRITE, FILE_SHARE_READ, true},
      {"a writer sharing everything", GENERIC_WRITE, all, true},
      {"an appender", FILE_APPEND_DATA, FILE_SHARE_READ, true},
      {"a reader", GENERIC_READ, FILE_SHARE_READ, false},
      {"a reader sharing everything", GENERIC_READ, all, false},
      {"a renamer", DELETE, all, false},
  };
  for (const Holder& h : holders) {
    const HANDLE other = CreateFileA(file.c_str(), h.access, h.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE) << h.what;
    EXPECT_EQ(probe.IsHeldForWriting(file), h.held) << h.what;
    CloseHandle(other);
  }
  EXPECT_FALSE(probe.IsHeldForWriting(file)) << "nobody holds it";
  const HANDLE alone = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(alone, INVALID_HANDLE_VALUE) << "the look closed what it opened";
  CloseHandle(alone);
  for (const std::string& name : {std::string(), folder.File("missing.txt"), folder.Path()})
    EXPECT_FALSE(probe.IsHeldForWriting(name)) << name;
}

TEST(ClockTest, NowIsTheLocalTime) {
  Win32Clock clock;
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  const TDateTime now = clock.Now();
  GetLocalTime(&after);
  auto encode = [](const SYSTEMTIME& t) {
    return EncodeDateTime({t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds});
  };
  EXPECT_GE(now, encode(before));
  EXPECT_LE(now, encode(after));
  EXPECT_NE(clock.TimeSeparator(), '\0');
  EXPECT_NE(clock.DecimalSeparator(), '\0');
}

}  // namespace
}  // namespace kolvareno
