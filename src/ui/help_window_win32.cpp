#include "ui/help_window_win32.h"

#include "ui/control_ids.h"
#include "ui/resource_ids_win32.h"

namespace kolvareno {

namespace {

constexpr int kLeft = 980;
constexpr int kTop = 113;
constexpr int kWidth = 411;
constexpr int kHeight = 391;
constexpr int kMinWidth = 340;
constexpr int kMinHeight = 130;

}  // namespace

Win32HelpWindow::~Win32HelpWindow() { DetachHandler(); }

void Win32HelpWindow::Create(HWND owner) {
  WindowOptions options;
  options.className = kHelpWindowClass;
  options.caption = "Kolvareno Hilfe";
  options.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  options.exStyle = WS_EX_CONTROLPARENT;
  options.left = kLeft;
  options.top = kTop;
  options.width = kWidth;
  options.height = kHeight;
  options.owner = owner;
  options.classIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_KOLVARENO));
  CreateWindowFrom(options);
}

void Win32HelpWindow::Show() {
  if (!Handle()) return;  // not created yet: nothing to show
  if (!IsWindowVisible(Handle())) ShowWindow(Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(Handle());
  BringWindowToTop(Handle());
}

LRESULT Win32HelpWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      ShowWindow(Handle(), SW_HIDE);  // kept for the next showing
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize.x = kMinWidth;
      info->ptMinTrackSize.y = kMinHeight;
      return 0;
    }
    default:
      return DefaultProc(message, wParam, lParam);
  }
}

}  // namespace kolvareno
