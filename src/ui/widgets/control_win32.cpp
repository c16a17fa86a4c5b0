#include "ui/widgets/control_win32.h"

#include "base/platform_error.h"
#include "base/strconv_win32.h"
#include "ui/widgets/design_scale.h"
#include "ui/widgets/display_scale_win32.h"
#include "ui/widgets/platform_text_win32.h"

namespace kolvareno {

Control::Control(const wchar_t* windowClass, const ControlOptions& options)
    : id_(options.id),
      dpi_(options.dpi > 0 ? options.dpi : ScreenDpi()),
      design_(options.place),
      designClient_(options.designClient) {
  const ScaledPlace scaled = ScalePlace(design_, designClient_, dpi_);
  place_ = scaled.place;
  rightGap_ = scaled.rightGap;
  bottomGap_ = scaled.bottomGap;
  shown_ = {place_.left, place_.top, place_.left + place_.width, place_.top + place_.height};
  const Placement& p = place_;
  HWND hwnd = CreateWindowString(options.exStyle, windowClass, options.text, WS_CHILD | WS_VISIBLE | options.style,
                                 p.left, p.top, p.width, p.height, options.parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(options.id)), nullptr);
  if (!hwnd) throw PlatformError("Steuerelement " + Utf8FromWide(windowClass) + " nicht erstellt");
  hwnd_.Reset(hwnd);
  if (options.font) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(options.font), FALSE);
}

void Control::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == dpi_) return;
  dpi_ = dpi;
  const ScaledPlace scaled = ScalePlace(design_, designClient_, dpi_);
  place_ = scaled.place;
  rightGap_ = scaled.rightGap;
  bottomGap_ = scaled.bottomGap;
  OnDpiChanged();
}

void Control::FollowParent(ClientSize client) {
  int left = place_.left, top = place_.top, width = place_.width, height = place_.height;
  switch (place_.anchor) {
    case Anchor::TopLeft:
      break;  // where it stands already, but after a change of scale
    case Anchor::Widen:
      width = client.width - rightGap_ - left;
      break;
    case Anchor::FollowRight:
      left = client.width - rightGap_ - width;
      break;
    case Anchor::Grow:
      width = client.width - rightGap_ - left;
      height = client.height - bottomGap_ - top;
      break;
    case Anchor::FollowBottom:
      top = client.height - bottomGap_ - height;
      break;
    case Anchor::WidenAtBottom:
      width = client.width - rightGap_ - left;
      top = client.height - bottomGap_ - height;
      break;
  }
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  const RECT wanted{left, top, left + width, top + height};
  if (EqualRect(&wanted, &shown_)) return;
  if (SetWindowPos(hwnd_.Get(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) shown_ = wanted;
}

void ControlHost::FollowParent(ClientSize client) {
  for (Control* control : controls_) control->FollowParent(client);
}

bool ControlHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      if (lParam == 0) return false;  // a menu item or an accelerator, not a control
      Control* control = FindById(LOWORD(wParam));
      if (!control) return false;
      control->OnCommand(HIWORD(wParam));
      result = 0;
      return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      // The colour messages carry the control's window handle in lParam, not its id.
      Control* control = FindByHandle(reinterpret_cast<HWND>(lParam));
      if (!control) return false;
      HBRUSH brush = control->OnColour(reinterpret_cast<HDC>(wParam));
      // Without a brush the message counts as unhandled, which leaves the colours to the parent's
      // default processing.
      if (!brush) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return false;
  }
}

Control* ControlHost::FindById(int id) const {
  // With duplicate ids the control added first gets the notification.
  for (Control* control : controls_)
    if (control->Id() == id) return control;
  return nullptr;
}

Control* ControlHost::FindByHandle(HWND hwnd) const {
  for (Control* control : controls_) {
    // A combo box's edit part asks for its colour with its own handle.
    if (control->Handle() == hwnd || IsChild(control->Handle(), hwnd)) return control;
  }
  return nullptr;
}

}  // namespace kolvareno
