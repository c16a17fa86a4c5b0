// A popup menu as the tray icon shows it. The owner of the menu (the main
// window) builds its items and runs the command that the user chooses; the
// tray icon only says where to show it.
#pragma once

namespace kolvareno {

class TrayPopupMenu {
 public:
  virtual ~TrayPopupMenu() = default;
  // Shows the menu with its top left corner at the screen point (x, y) and
  // returns when the menu has closed, after running the command chosen, if
  // any. Messages keep flowing while the menu is open.
  virtual void Popup(int x, int y) = 0;
};

}  // namespace kolvareno
