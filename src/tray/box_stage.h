// What a message box of the program asks of the tray icon component
// (TSysTrayIcon) while it is open: a program hidden in the notification
// area has no task-bar button, and a box owned by its hidden window would
// wait unseen behind the window the user works in.
#pragma once

#include <cstdint>
#include <string>

#include "tray/notify_icon_shell.h"

namespace kolvareno {

// The announcement of a box: its caption, its first line and the balloon's
// icon that matches its own (kBalloonInfo, kBalloonWarning, kBalloonError).
struct BoxNotice {
  std::string title;
  std::string text;
  std::uint32_t icon = kBalloonInfo;
};

class BoxStage {
 public:
  virtual ~BoxStage() = default;
  // A box is about to open. Each call is paired with one BoxClosed; boxes
  // may nest (a box opened from a timer while another waits).
  virtual void BoxOpening(const BoxNotice& notice) = 0;
  // The box has been answered (or failed to open).
  virtual void BoxClosed() = 0;
};

}  // namespace kolvareno
