// The event loop's dispatch, for a handler that has to wait for another
// process, or for a while, without stopping the program: it sleeps until
// that process ends, the time is up or a message arrives, then dispatches
// what came exactly as the main loop would, keyboard navigation included.
#pragma once

#include <cstdint>

#include "launch/process_launcher.h"
#include "launch/process_wait.h"

namespace kolvareno {

class MessagePump {
 public:
  virtual ~MessagePump() = default;
  // Sleeps until `process` ends, a message for this thread is waiting, or
  // `timeoutMs` milliseconds have passed, whichever comes first. Uses no
  // processor time while it sleeps.
  virtual ProcessWait WaitForProcessOrMessage(ProcessHandle process, std::uint32_t timeoutMs) = 0;
  // Sleeps until a message for this thread is waiting or `timeoutMs`
  // milliseconds have passed: MessageArrived or TimedOut; Failed when the
  // platform cannot wait at all. For a wait on something that no handle
  // signals, which the caller looks at again once the time is up.
  virtual ProcessWait WaitForMessage(std::uint32_t timeoutMs) = 0;
  // Dispatches every message that is waiting, through the main loop's own
  // dispatch, and returns. False when it met the request to end the run:
  // that request is left for the main loop, and the caller should stop
  // waiting and return.
  virtual bool DispatchPendingMessages() = 0;
};

}  // namespace kolvareno
