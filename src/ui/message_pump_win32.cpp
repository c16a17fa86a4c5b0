/*
 * Hands the wait to the namespace's free function; the qualifier keeps the member from calling
 * itself.
 */
#include "ui/message_pump_win32.h"

#include "launch/process_wait_win32.h"

namespace kolvareno {

ProcessWait Win32MessagePump::WaitForProcessOrMessage(ProcessHandle process, std::uint32_t timeoutMs) {
  return kolvareno::WaitForProcessOrMessage(process, timeoutMs);
}

}  // namespace kolvareno
