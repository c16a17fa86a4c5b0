// What the start-up asks of the tray icon component (TSysTrayIcon).
#pragma once

namespace kolvareno {

class TrayStartup {
 public:
  virtual ~TrayStartup() = default;
  // Decides what the one-shot start-up tick does when it comes: minimise
  // the application into the notification area (true) or bring it to the
  // front (false). The last value set before the tick counts.
  virtual void SetStartMinimized(bool startMinimized) = 0;
};

}  // namespace kolvareno
