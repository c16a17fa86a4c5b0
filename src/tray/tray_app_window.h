// The application window as the tray icon component sees it: the top-level
// window that carries the program's task-bar button, receives the icon's
// mouse messages and lets hooks look at its messages first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tray/notify_icon_shell.h"

namespace kolvareno {

struct TrayPoint {
  int x = 0;
  int y = 0;
};

// A hook on the application window's messages, called before the window's
// own handling. Returning true means the message is handled and the window
// does nothing more with it (its answer is 0).
using TrayMessageHook = std::function<bool(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)>;
using TrayHookId = int;

class TrayAppWindow {
 public:
  virtual ~TrayAppWindow() = default;

  // The window itself, for the shell's record.
  virtual TrayWindowHandle Handle() const = 0;
  // Whether the window is minimised, and whether it is shown (a minimised
  // window can be either).
  virtual bool IsIconic() const = 0;
  virtual bool IsVisible() const = 0;
  // Hides the window, and with it the task-bar button.
  virtual void Hide() = 0;
  // Shows the hidden window again as it is, minimised, without taking the
  // front from anyone: its task-bar button comes back.
  virtual void ShowMinimized() = 0;
  // The application's minimise, restore and bring-to-front: minimising
  // hides the windows the application owns; restoring shows the window
  // (hidden or not) and them again; bringing to front activates the window
  // that was active last.
  virtual void Minimize() = 0;
  virtual void Restore() = 0;
  virtual void BringToFront() = 0;
  // The mouse cursor's position in screen coordinates.
  virtual TrayPoint CursorPos() const = 0;
  // The application's icon (0 when it has none; the caller copies it if it
  // keeps it) and its title.
  virtual TrayIconHandle Icon() const = 0;
  virtual std::string Title() const = 0;
  // The message the shell sends every top-level window when it has
  // restarted (its notification area then empty); 0 when the platform has
  // none.
  virtual std::uint32_t TaskbarCreatedMessage() const = 0;

  // Registers a hook; it is called on the GUI thread for every message of
  // the window until it is removed. The id is never 0.
  virtual TrayHookId AddMessageHook(TrayMessageHook hook) = 0;
  // Removes the hook; a hook may remove itself while it runs.
  virtual void RemoveMessageHook(TrayHookId id) = 0;
};

}  // namespace kolvareno
