#include "launch/process_launcher_win32.h"

#include <shellapi.h>

#include <optional>

#include "base/strconv_win32.h"
#include "launch/launch_request.h"

namespace kolvareno {

namespace {

// NOCLOSEPROCESS to get the handle back, DOENVSUBST so that %VAR% in the
// names is expanded, NO_CONSOLE so a console program gets its own console.
// No FLAG_NO_UI: when the start fails the shell tells the user itself.
constexpr ULONG kLaunchMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_DOENVSUBST | SEE_MASK_NO_CONSOLE;
static_assert(kLaunchMask == 0x8240, "launch mask");

}  // namespace

ProcessHandle Win32ProcessLauncher::LaunchProgram(const std::string& program,
                                                  const std::string& parameters) {
  const LaunchRequest request = MakeLaunchRequest(program, parameters);
  // A name or a tail that cannot be given to the system as it is would start
  // another program, or this one on another file: no start, as for a
  // program that is not there.
  const std::optional<std::wstring> verb = StrictWideFromUtf8(request.verb);
  const std::optional<std::wstring> file = StrictWideFromUtf8(request.file);
  const std::optional<std::wstring> tail = StrictWideFromUtf8(request.parameters);
  const std::optional<std::wstring> directory = StrictWideFromUtf8(request.directory);
  if (!verb || !file || !tail || !directory) return 0;

  SHELLEXECUTEINFOW info;
  ZeroMemory(&info, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = kLaunchMask;
  info.hwnd = owner_;
  info.lpVerb = verb->c_str();
  info.lpFile = file->c_str();
  info.lpParameters = tail->c_str();
  info.lpDirectory = directory->empty() ? nullptr : directory->c_str();
  info.nShow = SW_SHOWNORMAL;

  // The success flag is deliberately ignored: a start that the shell served
  // without a new process also counts as failed, and only the handle says so.
  ShellExecuteExW(&info);
  return FromWin32Handle(info.hProcess);
}

ProcessStatus Win32ProcessLauncher::QueryProcess(ProcessHandle process) {
  ProcessStatus status;
  const HANDLE handle = ToWin32Handle(process);
  switch (WaitForSingleObject(handle, 0)) {
    case WAIT_TIMEOUT:
      status.running = true;
      return status;
    case WAIT_OBJECT_0: {
      // Only an ended process is asked for its code, so an exit status of
      // 259 (STILL_ACTIVE) cannot be mistaken for a running process.
      DWORD code = 0;
      if (GetExitCodeProcess(handle, &code)) status.exitCode = code;
      FILETIME created, exited, kernel, user;
      if (GetProcessTimes(handle, &created, &exited, &kernel, &user)) {
        const auto ticks = [](const FILETIME& t) {
          return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        };
        if (ticks(exited) >= ticks(created)) status.ranMs = (ticks(exited) - ticks(created)) / 10000;
      }
      return status;
    }
    default:
      // A handle that cannot be waited on stands for no live process.
      return status;
  }
}

void Win32ProcessLauncher::ReleaseProcess(ProcessHandle process) {
  if (process != 0) CloseHandle(ToWin32Handle(process));
}

}  // namespace kolvareno
