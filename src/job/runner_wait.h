// Waiting for the ERP's command runner while the program stays live: the
// window, the tray and the user's commands keep running, and the wait
// itself costs no processor time.
#pragma once

#include <cstdint>

#include "job/clock.h"
#include "job/message_pump.h"
#include "launch/process_launcher.h"

namespace kolvareno {

// How long the runner may take before its FOP counts as failed.
constexpr std::uint32_t kRunnerLimitMs = 10000;

enum class RunnerOutcome {
  Succeeded,  // ended within the limit with exit status 0
  Failed,     // ended within the limit with another status, or cannot be watched
  TimedOut,   // still running when the limit passed; it is left running
  Abandoned,  // the run is to end: the wait stopped at once, the runner left running
};

// Waits for `runner` to end, at most `limitMs` measured on the monotonic
// clock from the call, dispatching every message that arrives meanwhile
// through `pump`. A handler that runs inside the wait may start a wait of
// its own. The caller keeps the handle.
RunnerOutcome WaitForRunner(ProcessHandle runner, ProcessLauncher& launcher, MessagePump& pump, Clock& clock,
                            std::uint32_t limitMs = kRunnerLimitMs);

}  // namespace kolvareno
