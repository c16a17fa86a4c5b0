// ProcessLauncher on the Windows shell: ShellExecuteExW to start, the
// process handle's signalled state and exit code to probe.
#pragma once

#include <windows.h>

#include "launch/process_launcher.h"

namespace kolvareno {

class Win32ProcessLauncher : public ProcessLauncher {
 public:
  // `owner` is the window that owns the shell's own failure messages (the
  // application window); null in tests.
  explicit Win32ProcessLauncher(HWND owner = nullptr) : owner_(owner) {}

  ProcessHandle LaunchProgram(const std::string& program, const std::string& parameters) override;
  ProcessStatus QueryProcess(ProcessHandle process) override;
  void ReleaseProcess(ProcessHandle process) override;

 private:
  HWND owner_;
};

// The platform handle behind a ProcessHandle, and back. Kernel handles fit in
// 32 bits on 64-bit Windows too, so nothing is lost either way.
inline HANDLE ToWin32Handle(ProcessHandle process) { return ULongToHandle(process); }
inline ProcessHandle FromWin32Handle(HANDLE handle) { return HandleToULong(handle); }

}  // namespace kolvareno
