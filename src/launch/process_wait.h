// How a wait on a started process ended, for the callers that sleep until
// the process ends or the thread has a message to dispatch.
#pragma once

namespace kolvareno {

enum class ProcessWait {
  Ended,           // the process has ended
  MessageArrived,  // something waits in the queue (also when it was there before the call)
  TimedOut,        // neither within the time given
  Failed,          // the process cannot be waited on
};

}  // namespace kolvareno
