// What the job asks of the tray icon component (TSysTrayIcon): the start-up's
// minimise, and the tooltip while the job waits for the user.
#pragma once

#include <string>

namespace kolvareno {

class TrayStartup {
 public:
  virtual ~TrayStartup() = default;
  // Decides what the one-shot start-up tick does when it comes: minimise
  // the application into the notification area (true) or bring it to the
  // front (false). The last value set before the tick counts.
  virtual void SetStartMinimized(bool startMinimized) = 0;
  // The icon's tooltip: shown at once while the icon is there, kept for
  // when it comes otherwise.
  virtual const std::string& Hint() const = 0;
  virtual void SetHint(const std::string& value) = 0;
};

}  // namespace kolvareno
