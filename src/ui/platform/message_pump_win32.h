// The message pump on Win32: sleeps in MsgWaitForMultipleObjectsEx and
// dispatches through the application's own loop, so that Tab, Enter and the
// accelerators work inside a wait as they do outside it.
#pragma once

#include "job/message_pump.h"
#include "ui/app/application_win32.h"

namespace kolvareno {

class Win32MessagePump : public MessagePump {
 public:
  explicit Win32MessagePump(Win32Application& app) : app_(app) {}

  ProcessWait WaitForProcessOrMessage(ProcessHandle process, std::uint32_t timeoutMs) override;
  ProcessWait WaitForMessage(std::uint32_t timeoutMs) override;
  bool DispatchPendingMessages() override { return app_.DispatchPendingMessages(); }

 private:
  Win32Application& app_;
};

}  // namespace kolvareno
