#include "job/runner_wait.h"

namespace kolvareno {

RunnerOutcome WaitForRunner(ProcessHandle runner, ProcessLauncher& launcher, MessagePump& pump, Clock& clock,
                            std::uint32_t limitMs) {
  const std::uint64_t start = clock.MonotonicMs();
  for (;;) {
    // Whether the limit had passed is taken before the messages and the
    // probe, so a runner seen to end in a pass that began in time counts.
    const std::uint64_t elapsed = clock.MonotonicMs() - start;
    const bool over = elapsed > limitMs;
    if (!pump.DispatchPendingMessages()) return RunnerOutcome::Abandoned;
    const ProcessStatus status = launcher.QueryProcess(runner);
    if (!status.running) {
      if (over) return RunnerOutcome::TimedOut;
      // A status the platform could not read is no proof that the FOP ran.
      return status.exitCode && *status.exitCode == 0 ? RunnerOutcome::Succeeded : RunnerOutcome::Failed;
    }
    if (over) return RunnerOutcome::TimedOut;
    // Sleep until the runner ends or a message comes; one millisecond past
    // the limit, so that the next pass sees it as passed.
    const auto remaining = static_cast<std::uint32_t>(limitMs - elapsed + 1);
    if (pump.WaitForProcessOrMessage(runner, remaining) == ProcessWait::Failed) {
      // Nothing to sleep on: the probe above decides once more, and a
      // handle that cannot be waited on must not turn this into a spin.
      const ProcessStatus again = launcher.QueryProcess(runner);
      if (!again.running) continue;
      return RunnerOutcome::Failed;
    }
  }
}

}  // namespace kolvareno
