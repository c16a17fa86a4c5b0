// The Win32 launcher, process probe and file probe against real processes
// (the sleeper peer) and real files.
#include <gtest/gtest.h>

#include <iostream>

#include "base/strconv_win32.h"
#include "launch/file_probe_win32.h"
#include "launch/process_launcher_win32.h"
#include "launch/process_wait_win32.h"
#include "ui/platform/clock_win32.h"
#include "wine/harness/in_process.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::ScratchFolder;

// Ten seconds is an upper limit: a wait returns as soon as the process is signalled, so a quick
// sleeper costs no extra time.
constexpr DWORD kStartTimeoutMs = 10000;

// Waits for a process that the launcher started; the launcher keeps no
// handle of its own, so the test waits on the one it was given.
bool WaitForEnd(ProcessHandle process, DWORD timeoutMs = kStartTimeoutMs) {
  return WaitForSingleObject(ToWin32Handle(process), rig::Stretched(timeoutMs)) == WAIT_OBJECT_0;
}

// Cuts the last character whatever it is, so the folder must end in a backslash: "C:\t\" becomes
// "C:\t", the form in which the sleeper reports its directory.
std::string WithoutBackslash(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

// What a sleeper wrote with /report: its command line and its directory.
struct Report {
  std::string commandLine;
  std::string directory;
};

Report ReadReport(const std::string& path) {
  // A report that cannot be read counts as empty text. Its fields then stay empty, and the test
  // fails on a comparison instead of reading past the lines.
  const std::vector<std::string> lines = rig::SplitLines(rig::ReadFileBytes(path).value_or(""));
  Report report;
  if (lines.size() > 0) report.commandLine = lines[0];
  if (lines.size() > 1) report.directory = lines[1];
  return report;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  // The length check must come first: with a shorter text the unsigned subtraction would wrap and
  // compare would throw. For "a EDIT" and " EDIT" the comparison starts at 6 - 5 = 1.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Sets the default value of a key under HKEY_CLASSES_ROOT (the prefix is a
// throw-away one; Wine does not look at per-user classes here).
bool SetClassesValue(const std::string& subKey, const std::string& value) {
  HKEY key = nullptr;
  if (RegCreateKeyW(HKEY_CLASSES_ROOT, WideFromUtf8(subKey).c_str(), &key) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring wide = WideFromUtf8(value);
  const LONG result = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                                     static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

// A folder in `parent` named with letters that CP1252, the prefix's ANSI
// code page, lacks: an A call would name "Sükrü Lódz" or "?" instead.
std::string ForeignFolderIn(const ScratchFolder& parent) {
  const std::string folder = parent.File("Şükrü Łódź");
  return CreateDirectoryW(WideFromUtf8(folder).c_str(), nullptr) ? folder : std::string();
}

// Processes started through Launch are ended and their handles released in TearDown, even when a
// fatal assertion cuts the test short.
class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.Path().empty());
    sleeper = folder.CopyFromExeDirectory("sleeper.exe");
    ASSERT_FALSE(sleeper.empty()) << "sleeper.exe is not beside the test program";
  }
  void TearDown() override {
    for (ProcessHandle handle : started) {
      // Terminating needs the open handle, so it comes before the release. For a sleeper that has
      // already ended the call just fails, and its result is ignored.
      TerminateProcess(ToWin32Handle(handle), 1);
      launcher.ReleaseProcess(handle);
    }
  }
  ProcessHandle Launch(const std::string& program, const std::string& parameters) {
    const ProcessHandle handle = launcher.LaunchProgram(program, parameters);
    // Zero means that nothing was started, so there is nothing for TearDown to clean up.
    if (handle) started.push_back(handle);
    return handle;
  }

  ScratchFolder folder;
  std::string sleeper;
  Win32ProcessLauncher launcher;
  // Handles TearDown will release. A test that releases a handle itself must not get it from
  // Launch, or it would be closed twice.
  std::vector<ProcessHandle> started;
};

TEST_F(LaunchTest, PassesTheTailUnchangedAndStartsInTheProgramsFolder) {
  const std::string report = folder.File("report.txt");
  // Double blanks, inner quotes and a trailing blank would each show up as a difference if the
  // launcher trimmed, collapsed or requoted the parameters.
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
  wchar_t before[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryW(WideFromUtf8(current.Path()).c_str()));
  const std::string report = folder.File("report.txt");
  const ProcessHandle process = Launch("sleeper.exe", "/report:" + report);
  SetCurrentDirectoryW(before);
  ASSERT_NE(process, 0u);
  ASSERT_TRUE(WaitForEnd(process));
  EXPECT_EQ(ReadReport(report).directory, WithoutBackslash(current.Path()));
}

TEST_F(LaunchTest, ExpandsEnvironmentVariablesInTheProgramName) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"KV_PEER_DIR", WideFromUtf8(WithoutBackslash(folder.Path())).c_str()));
  const std::string report = folder.File("report.txt");
  const ProcessHandle process = Launch("%KV_PEER_DIR%\\sleeper.exe", "/report:" + report);
  SetEnvironmentVariableW(L"KV_PEER_DIR", nullptr);
  ASSERT_NE(process, 0u);
  ASSERT_TRUE(WaitForEnd(process));
  // The directory part, %KV_PEER_DIR%\, is expanded as well.
  EXPECT_EQ(ReadReport(report).directory, WithoutBackslash(folder.Path()));
}

TEST_F(LaunchTest, MissingProgramGivesNoHandle) {
  // Must exist before the launch: a message box raised inside the call would block this thread
  // until someone closed it.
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
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"kvtestdoc");
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L".kvtestdoc");

  ASSERT_NE(process, 0u);
  ASSERT_TRUE(WaitForEnd(process));
  const Report got = ReadReport(report);
  EXPECT_NE(got.commandLine.find(document), std::string::npos) << got.commandLine;
  EXPECT_TRUE(EndsWith(got.commandLine, " EDIT")) << got.commandLine;
  EXPECT_EQ(got.directory, WithoutBackslash(folder.Path()));
}

// A program in a folder whose name the ANSI code page lacks, with such
// letters in its tail too: it starts there and reads every letter.
TEST_F(LaunchTest, StartsAProgramInAFolderTheAnsiCodePageCannotNameWithItsTrueParameters) {
  const std::string foreign = ForeignFolderIn(folder);
  ASSERT_FALSE(foreign.empty());
  const std::string program = foreign + "\\sleeper.exe";
  ASSERT_TRUE(CopyFileW(WideFromUtf8(sleeper).c_str(), WideFromUtf8(program).c_str(), TRUE));
  const std::string report = folder.File("report.txt");
  const std::string tail = "/report:" + report + " \"Łódź Şükrü\" ä€";
  const ProcessHandle process = Launch(program, tail);
  ASSERT_NE(process, 0u);
  ASSERT_TRUE(WaitForEnd(process));
  const Report got = ReadReport(report);
  EXPECT_NE(got.commandLine.find(program), std::string::npos) << got.commandLine;
  EXPECT_TRUE(EndsWith(got.commandLine, " " + tail)) << "command line: [" << got.commandLine << "]";
  EXPECT_EQ(got.directory, foreign);
}

TEST_F(LaunchTest, ProcessRunsUntilItEndsWhateverItsExitStatus) {
  for (DWORD exitCode : {0ul, 1ul, 259ul}) {
    SCOPED_TRACE(exitCode);
    // The 400 ms leave time for the two queries below to find the process still running.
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
  // A value the launcher did not hand out. It must read as not running, so that a caller polling
  // for the end does not wait forever, and without an invented exit code.
  const ProcessStatus status = launcher.QueryProcess(0x7FFFFFF0u);
  EXPECT_FALSE(status.running);
  EXPECT_FALSE(status.exitCode.has_value());
}

TEST_F(LaunchTest, ReleaseClosesTheHandleAndLeavesTheProcessRunning) {
  // Calls the launcher directly, not through Launch, because this test releases the handle itself
  // and TearDown would release it again.
  const ProcessHandle process = launcher.LaunchProgram(sleeper, "/ms:5000");
  ASSERT_NE(process, 0u);
  HANDLE extra = nullptr;
  // The duplicate keeps the process within reach once the launcher's handle is closed.
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), ToWin32Handle(process), GetCurrentProcess(), &extra, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  launcher.ReleaseProcess(process);
  DWORD flags = 0;
  // The query fails on a closed handle, which proves the release. The zero-length wait on the
  // duplicate then times out, which proves the process still runs.
  EXPECT_FALSE(GetHandleInformation(ToWin32Handle(process), &flags));
  EXPECT_EQ(WaitForSingleObject(extra, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  // TearDown does not know this process, so the test ends it here.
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
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0));
  EXPECT_EQ(WaitForProcessOrMessage(process, 5000), ProcessWait::MessageArrived);
  rig::DispatchPending();

  EXPECT_EQ(WaitForProcessOrMessage(process, kStartTimeoutMs), ProcessWait::Ended);
}

// --- Win32FileProbe --------------------------------------------------------

class FileProbeTest : public ::testing::Test {
 protected:
  TDateTime DateOfFileWrittenAt(const DateTimeParts& local) {
    const std::string file = folder.File("dated.txt");
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(rig::WriteFileBytes(file, "x"));
    EXPECT_TRUE(rig::SetFileLocalWriteTime(file, local));
    return probe.ReadFileState(file).date;
  }
  ScratchFolder folder;
  Win32FileProbe probe;
};

TEST_F(FileProbeTest, NoNameMissingFileAndDirectoryHaveNoDateAndNoFile) {
  // The scratch folder is tried with and without its closing backslash; neither form may pass for
  // a file.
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
  // Seconds are rounded down to an even number and milliseconds dropped: 37.250 becomes 36, while
  // 58 in the next line stays 58.
  EXPECT_EQ(DateOfFileWrittenAt({2024, 5, 17, 10, 15, 37, 250}), EncodeDateTime({2024, 5, 17, 10, 15, 36, 0}));
  EXPECT_EQ(DateOfFileWrittenAt({2024, 1, 17, 23, 59, 58, 0}), EncodeDateTime({2024, 1, 17, 23, 59, 58, 0}));
  EXPECT_EQ(DateOfFileWrittenAt({1980, 1, 1, 0, 0, 0, 0}), EncodeDateTime({1980, 1, 1, 0, 0, 0, 0}));
  // The last second of the range still has a date, 23:59:58. The next test starts one second
  // beyond either end, where the date is 0.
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
  // 36.100 and 37.900 both round down to second 36, and both texts have four bytes. Date and size
  // therefore agree, and the stamps must differ by something finer.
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
    const HANDLE other = CreateFileW(WideFromUtf8(file).c_str(), h.access, h.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE) << h.what;
    EXPECT_EQ(probe.IsHeldForWriting(file), h.held) << h.what;
    CloseHandle(other);
  }
  EXPECT_FALSE(probe.IsHeldForWriting(file)) << "nobody holds it";
  const HANDLE alone = CreateFileW(WideFromUtf8(file).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(alone, INVALID_HANDLE_VALUE) << "the look closed what it opened";
  CloseHandle(alone);
  for (const std::string& name : {std::string(), folder.File("missing.txt"), folder.Path()})
    EXPECT_FALSE(probe.IsHeldForWriting(name)) << name;
}

// Names the ANSI code page lacks: the probe sees the file, its size and a
// writer's hold on it, and the folder as a folder. A name that is not UTF-8
// names no file.
TEST_F(FileProbeTest, FindsFilesAndFoldersByNamesTheAnsiCodePageLacks) {
  const std::string foreign = ForeignFolderIn(folder);
  ASSERT_FALSE(foreign.empty());
  const std::string file = foreign + "\\Łódź.txt";
  ASSERT_TRUE(rig::WriteFileBytes(file, "vier"));
  const FileState state = probe.ReadFileState(file);
  EXPECT_TRUE(state.stamp.exists);
  EXPECT_EQ(state.stamp.size, 4u);
  EXPECT_NE(state.date, 0);
  EXPECT_TRUE(probe.IsDirectory(foreign));
  EXPECT_FALSE(probe.IsDirectory(file));
  const HANDLE writer =
      CreateFileW(WideFromUtf8(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(probe.IsHeldForWriting(file));
  CloseHandle(writer);
  EXPECT_FALSE(probe.IsHeldForWriting(file));

  // A stray byte read as U+FFFD would name this file.
  ASSERT_TRUE(rig::WriteFileBytes(foreign + "\\\uFFFD.txt", "x"));
  EXPECT_FALSE(probe.ReadFileState(foreign + "\\\xC5.txt").stamp.exists);
}

TEST(ClockTest, NowIsTheLocalTime) {
  Win32Clock clock;
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  // Taken between two readings of the local time, so it must lie within them however slowly the
  // test runs. A clock giving UTC would fall outside wherever local time differs from it.
  const TDateTime now = clock.Now();
  GetLocalTime(&after);
  auto encode = [](const SYSTEMTIME& t) {
    return EncodeDateTime({t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds});
  };
  EXPECT_GE(now, encode(before));
  EXPECT_LE(now, encode(after));
  // The separators depend on the user's regional settings, so the test asks just that there is
  // one.
  EXPECT_NE(clock.TimeSeparator(), '\0');
  EXPECT_NE(clock.DecimalSeparator(), '\0');
}

}  // namespace
}  // namespace kolvareno
