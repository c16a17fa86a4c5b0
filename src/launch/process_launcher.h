// Starting programs and probing the processes they became.
//
// A process handle is the 32-bit value that the platform gives for a started
// process; 0 stands for none. Whoever receives a handle from LaunchProgram
// holds it and calls ReleaseProcess when it forgets it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kolvareno {

using ProcessHandle = std::uint32_t;

struct ProcessStatus {
  bool running = false;
  // The exit status once the process has ended; empty while it runs, and
  // also when the platform could not tell (a handle it cannot query counts
  // as a process that has ended).
  std::optional<std::uint32_t> exitCode;
  // Once the process has ended: how long it ran, from its start to its end,
  // in milliseconds; empty when the platform could not tell.
  std::optional<std::uint64_t> ranMs;
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // With a program: starts it with the verb "open" and `parameters` as its
  // command-line tail, unchanged. With an empty program: opens `parameters`
  // as a document with the verb "edit". Returns the new process's handle, or
  // 0 when no new process was started (the platform may have shown its own
  // message before returning).
  virtual ProcessHandle LaunchProgram(const std::string& program, const std::string& parameters) = 0;
  // Asks the platform about a non-zero handle that the caller holds.
  virtual ProcessStatus QueryProcess(ProcessHandle process) = 0;
  // Gives a held handle back to the platform; the process itself runs on.
  virtual void ReleaseProcess(ProcessHandle process) = 0;
};

}  // namespace kolvareno
