#include "ui/windows/menus_win32.h"

#include "base/platform_error.h"
#include "ui/widgets/platform_text_win32.h"
#include "ui/windows/commands.h"

namespace kolvareno {

namespace {

UniqueHmenu BuildPopup(const std::vector<MenuItemLayout>& items) {
  UniqueHmenu menu(CreatePopupMenu());
  if (!menu) throw PlatformError("Menü nicht erstellt");
  for (const MenuItemLayout& item : items) {
    if (item.id == 0) {
      AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuString(menu.Get(), MF_STRING, static_cast<UINT_PTR>(item.id), item.caption);
    }
  }
  return menu;
}

}  // namespace

UniqueHmenu BuildMainMenu() {
  UniqueHmenu bar(CreateMenu());
  if (!bar) throw PlatformError("Menü nicht erstellt");
  for (const MenuGroupLayout& group : MainMenuLayout()) {
    UniqueHmenu popup = BuildPopup(group.items);
    // The bar owns the popup from here on.
    AppendMenuString(bar.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Release()), group.caption);
  }
  return bar;
}

Win32PopupMenu::Win32PopupMenu(HWND owner, std::function<void(int id)> onChoose)
    : owner_(owner), onChoose_(std::move(onChoose)), menu_(BuildPopup(PopupMenuLayout())) {}

void Win32PopupMenu::Popup(int x, int y) {
  // A menu opened for a notification-area icon closes on a click elsewhere
  // only when its owner is the foreground window, and it needs a message
  // after it to close cleanly the next time.
  SetForegroundWindow(owner_);
  const int id = static_cast<int>(TrackPopupMenu(menu_.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y,
                                                 0, owner_, nullptr));
  PostMessageW(owner_, WM_NULL, 0, 0);
  if (id != 0 && onChoose_) onChoose_(id);
}

}  // namespace kolvareno
