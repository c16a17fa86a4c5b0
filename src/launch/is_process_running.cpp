#include "launch/process_launcher.h"

namespace kolvareno {

bool IsProcessRunning(ProcessLauncher& launcher, ProcessHandle process) {
  // Callers keep 0 for "no process"; there is nothing to ask the platform.
  if (process == 0) return false;
  return launcher.QueryProcess(process).running;
}

}  // namespace kolvareno
