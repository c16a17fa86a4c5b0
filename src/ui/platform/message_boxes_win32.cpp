#include "ui/platform/message_boxes_win32.h"

#include <vector>

#include "ui/widgets/platform_text_win32.h"

namespace kolvareno {

namespace {

// A box owned by the (invisible) application window disables only that
// window; the job's boxes are modal for the whole program, so the other
// windows of the thread are disabled while the box is open. Timers and other
// messages keep flowing through the box's own loop.
class ThreadWindowsDisabled {
 public:
  ThreadWindowsDisabled() : active_(GetActiveWindow()) {
    EnumThreadWindows(GetCurrentThreadId(), &DisableOne, reinterpret_cast<LPARAM>(&disabled_));
  }
  ~ThreadWindowsDisabled() {
    for (HWND window : disabled_)
      if (IsWindow(window)) EnableWindow(window, TRUE);
    if (active_ && IsWindow(active_)) SetActiveWindow(active_);
  }
  ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
  ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK DisableOne(HWND window, LPARAM context) {
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
      EnableWindow(window, FALSE);
      reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    }
    return TRUE;
  }

  HWND active_;
  std::vector<HWND> disabled_;
};

UINT ButtonsStyle(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::YesNo:
      return MB_YESNO;
    case BoxButtons::Ok:
    default:
      return MB_OK;
  }
}

UINT IconStyle(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Question:
      return MB_ICONQUESTION;
    case BoxIcon::Information:
      return MB_ICONINFORMATION;
    case BoxIcon::Exclamation:
      return MB_ICONEXCLAMATION;
    case BoxIcon::Stop:
    default:
      return MB_ICONSTOP;
  }
}

// A box of a program that is out of sight (minimised, hidden in the tray,
// behind another program's window, or before its window exists) is put
// above every other window: Windows' foreground lock keeps a background
// program from taking the front, and a box below the editor is never
// answered. Over our own window in front, it opens as any box does.
// MB_SYSTEMMODAL is the application-modal box with WS_EX_TOPMOST; Wine
// gives a box that style only for it, not for MB_TOPMOST alone.
UINT FrontStyle(HWND owner) {
  UINT style = MB_SETFOREGROUND;
  const HWND front = GetForegroundWindow();
  const bool ours = front && GetWindowThreadProcessId(front, nullptr) == GetCurrentThreadId();
  if (!owner || IsIconic(owner) || !IsWindowVisible(owner) || !ours) style |= MB_TOPMOST | MB_SYSTEMMODAL;
  return style;
}

}  // namespace

BoxResult Win32MessageBoxes::Show(const std::string& text, const std::string& caption,
                                  BoxButtons buttons, BoxIcon icon) {
  const UINT front = FrontStyle(owner_);
  ThreadWindowsDisabled modal;
  const int answer =
      ShowMessageBoxString(owner_, text, caption, ButtonsStyle(buttons) | IconStyle(icon) | front);
  switch (answer) {
    case IDYES:
      return BoxResult::Yes;
    case IDNO:
      return BoxResult::No;
    default:
      return BoxResult::Ok;
  }
}

void ShowBareErrorBox(const std::string& message) {
  ShowMessageBoxString(nullptr, message, "Kolvareno",
                       MB_OK | MB_ICONSTOP | MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace kolvareno
