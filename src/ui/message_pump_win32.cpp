#include "ui/message_pump_win32.h"

#include "launch/process_wait_win32.h"

namespace kolvareno {

PumpWake Win32MessagePump::WaitForProcessOrMessage(ProcessHandle process, std::uint32_t timeoutMs) {
  switch (kolvareno::WaitForProcessOrMessage(process, timeoutMs)) {
    case ProcessWait::Ended:
      return PumpWake::ProcessEnded;
    case ProcessWait::MessageArrived:
      return PumpWake::MessageWaiting;
    case ProcessWait::TimedOut:
      return PumpWake::TimedOut;
    case ProcessWait::Failed:
    default:
      return PumpWake::Failed;
  }
}

}  // namespace kolvareno
