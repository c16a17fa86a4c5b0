#include "ui/app/tray_app_window_win32.h"

#include <utility>

#include "tray/notify_icon_shell_win32.h"
#include "ui/widgets/platform_text_win32.h"

namespace kolvareno {

TrayWindowHandle Win32TrayAppWindow::Handle() const { return reinterpret_cast<TrayWindowHandle>(app_.Handle()); }

bool Win32TrayAppWindow::IsIconic() const { return ::IsIconic(app_.Handle()) != FALSE; }

bool Win32TrayAppWindow::IsVisible() const { return IsWindowVisible(app_.Handle()) != FALSE; }

void Win32TrayAppWindow::Hide() { ShowWindow(app_.Handle(), SW_HIDE); }

void Win32TrayAppWindow::ShowMinimized() { ShowWindow(app_.Handle(), SW_SHOWMINNOACTIVE); }

TrayPoint Win32TrayAppWindow::CursorPos() const {
  POINT at{};
  GetCursorPos(&at);
  return {at.x, at.y};
}

TrayIconHandle Win32TrayAppWindow::Icon() const {
  // The icon set on the window (the state picture), else its class's.
  auto icon = reinterpret_cast<HICON>(SendMessageW(app_.Handle(), WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(app_.Handle(), GCLP_HICON));
  return ToTrayIconHandle(icon);
}

std::string Win32TrayAppWindow::Title() const { return GetWindowString(app_.Handle()); }

std::uint32_t Win32TrayAppWindow::TaskbarCreatedMessage() const { return RegisterWindowMessageW(L"TaskbarCreated"); }

TrayHookId Win32TrayAppWindow::AddMessageHook(TrayMessageHook hook) {
  return app_.AddMessageHook(
      [hook = std::move(hook)](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        // A tray hook only says whether it took the message; a taken one is always answered with
        // 0, and otherwise the result stays untouched.
        if (!hook(message, static_cast<std::uintptr_t>(wParam), static_cast<std::intptr_t>(lParam))) return false;
        result = 0;
        return true;
      });
}

}  // namespace kolvareno
