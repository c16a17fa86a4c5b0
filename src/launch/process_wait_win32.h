// Waiting for a started process without blocking the window's messages.
#pragma once

#include <windows.h>

#include "launch/process_launcher.h"
#include "launch/process_wait.h"

namespace kolvareno {

// Sleeps until the process ends, a message for this thread arrives, or
// `timeoutMs` passes, whichever is first. Messages that were already queued
// before the call count as arrived, so a caller that dispatches them in a
// loop around this never stalls on them.
ProcessWait WaitForProcessOrMessage(ProcessHandle process, DWORD timeoutMs);

}  // namespace kolvareno
