/*
 * Maps one platform wait on process and message queue to a ProcessWait.
 */
#include "launch/process_wait_win32.h"

#include "launch/process_launcher_win32.h"

namespace kolvareno {

ProcessWait WaitForProcessOrMessage(ProcessHandle process, DWORD timeoutMs) {
  HANDLE handle = ToWin32Handle(process);
  // Without MWMO_INPUTAVAILABLE, queued input already seen but not removed would not end the wait.
  const DWORD result =
      MsgWaitForMultipleObjectsEx(1, &handle, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (result == WAIT_OBJECT_0) return ProcessWait::Ended;
  // The queue's index follows the single handle's 0.
  if (result == WAIT_OBJECT_0 + 1) return ProcessWait::MessageArrived;
  if (result == WAIT_TIMEOUT) return ProcessWait::TimedOut;
  return ProcessWait::Failed;
}

}  // namespace kolvareno
