/*
 * Sleeps until a message arrives or the time runs out, and reports the outcome as a ProcessWait.
 */
#include "ui/platform/message_pump_win32.h"

#include "launch/process_wait_win32.h"

namespace kolvareno {

ProcessWait Win32MessagePump::WaitForProcessOrMessage(ProcessHandle process, std::uint32_t timeoutMs) {
  // Qualified, because the bare name would find this member and recurse.
  return kolvareno::WaitForProcessOrMessage(process, timeoutMs);
}

ProcessWait Win32MessagePump::WaitForMessage(std::uint32_t timeoutMs) {
  // With no handles to wait for, WAIT_OBJECT_0 itself means a message.
  const DWORD result = MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (result == WAIT_OBJECT_0) return ProcessWait::MessageArrived;
  if (result == WAIT_TIMEOUT) return ProcessWait::TimedOut;
  return ProcessWait::Failed;
}

}  // namespace kolvareno
