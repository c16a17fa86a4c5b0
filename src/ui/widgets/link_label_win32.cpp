#include "ui/widgets/link_label_win32.h"

#include <commctrl.h>

#include "ui/names/maker.h"
#include "ui/widgets/point_font_win32.h"

namespace kolvareno {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr int kPointSize = 10;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr COLORREF kHoverColour = RGB(255, 0, 0);
constexpr COLORREF kPressedColour = RGB(128, 0, 128);

ControlOptions LabelOptions(ControlOptions options) {
  options.style |= SS_NOTIFY | SS_LEFTNOWORDWRAP;  // SS_NOTIFY: the label gets the mouse
  options.font = nullptr;                          // the label sets its own
  return options;
}

}  // namespace

LinkLabelOptions MakerLinkOptions(ControlOptions control, LinkOpener& opener) {
  control.text = kMakerName;
  return {std::move(control), kMakerMailLink, &opener};
}

Win32LinkLabel::Win32LinkLabel(LinkLabelOptions options)
    : Control(L"STATIC", LabelOptions(std::move(options.control))),
      link_(std::move(options.link)),
      opener_(options.opener),
      underlined_(CreatePointFont(kPointSize, L"MS Sans Serif", DEFAULT_PITCH | FF_SWISS, true)),
      plain_(CreatePointFont(kPointSize, L"MS Sans Serif", DEFAULT_PITCH | FF_SWISS)) {
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(underlined_.Get()), FALSE);
  SetWindowSubclass(Handle(), &Win32LinkLabel::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Win32LinkLabel::~Win32LinkLabel() {
  RemoveWindowSubclass(Handle(), &Win32LinkLabel::Subclass, kSubclassId);
  // The fonts go with this object; the label must not draw with them after.
  SendMessageW(Handle(), WM_SETFONT, 0, FALSE);
}

Win32LinkLabel::Look Win32LinkLabel::CurrentLook() const {
  if (pressed_) return Look::Pressed;
  return hovered_ ? Look::Hovered : Look::Link;
}

HBRUSH Win32LinkLabel::OnColour(HDC dc) {
  switch (CurrentLook()) {
    case Look::Pressed:
      SetTextColor(dc, kPressedColour);
      break;
    case Look::Hovered:
      SetTextColor(dc, kHoverColour);
      break;
    case Look::Link:
      SetTextColor(dc, kLinkColour);
      break;
  }
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

void Win32LinkLabel::SetState(bool hovered, bool pressed) {
  if (hovered == hovered_ && pressed == pressed_) return;
  hovered_ = hovered;
  pressed_ = pressed;
  // Underlined only while the mouse is elsewhere.
  HFONT font = CurrentLook() == Look::Link ? underlined_.Get() : plain_.Get();
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

bool Win32LinkLabel::OnMouse(UINT message, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
      result = TRUE;
      return true;
    case WM_MOUSEMOVE:
      if (!hovered_) {
        // Told when the mouse leaves, so that the colour goes back.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
        SetState(true, pressed_);
      }
      return false;
    case WM_MOUSELEAVE:
      SetState(false, pressed_);
      return false;
    case WM_LBUTTONDOWN:
      SetCapture(Handle());
      SetState(hovered_, true);
      result = 0;
      return true;
    case WM_LBUTTONUP: {
      const bool wasPressed = pressed_;
      SetState(hovered_, false);
      if (GetCapture() == Handle()) ReleaseCapture();
      RECT client;
      GetClientRect(Handle(), &client);
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // A press that is let go elsewhere is no click.
      if (wasPressed && PtInRect(&client, at) && opener_) {
        try {
          opener_->OpenLink(link_);
        } catch (...) {
          // Nothing may cross the window procedure; a mail link that cannot
          // be opened is no reason to stop the program.
        }
      }
      result = 0;
      return true;
    }
    case WM_CAPTURECHANGED:
      SetState(hovered_, false);
      return false;
    default:
      return false;
  }
}

LRESULT CALLBACK Win32LinkLabel::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
  LRESULT result = 0;
  if (reinterpret_cast<Win32LinkLabel*>(self)->OnMouse(message, lParam, result)) return result;
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace kolvareno
