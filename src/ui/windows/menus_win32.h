// The main window's menus, built from their layouts in ui/windows/commands.h.
#pragma once

#include <windows.h>

#include <functional>

#include "base/unique_handles_win32.h"
#include "tray/tray_popup_menu.h"

namespace kolvareno {

// The menu bar MainMenu1; the window that gets it with SetMenu destroys it.
UniqueHmenu BuildMainMenu();

// PopupMenu1, shown by the tray icon. The chosen item's id goes to the
// handler given, after the menu has closed, so that what the command does
// (a message box, the end of the run) happens outside the menu's own loop.
class Win32PopupMenu : public TrayPopupMenu {
 public:
  Win32PopupMenu(HWND owner, std::function<void(int id)> onChoose);

  void Popup(int x, int y) override;
  HMENU Handle() const { return menu_.Get(); }

 private:
  HWND owner_;
  std::function<void(int id)> onChoose_;
  UniqueHmenu menu_;
};

}  // namespace kolvareno
