#include "ui/widgets/link_label_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/names/maker.h"
#include "ui/widgets/point_font_win32.h"

namespace kolvareno {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr int kPointSize = 10;

PointFontRecipe LinkFont(bool underlined) {
  return PointFontRecipe{kPointSize, L"MS Sans Serif", DEFAULT_PITCH | FF_SWISS, underlined};
}
// Where the system's link colour cannot be read on the window's face.
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr COLORREF kHoverColour = RGB(255, 0, 0);
constexpr COLORREF kPressedColour = RGB(128, 0, 128);

ControlOptions LabelOptions(ControlOptions options) {
  // SS_NOTIFY: the label gets the mouse; WS_TABSTOP: and the keyboard.
  options.style |= SS_NOTIFY | SS_LEFTNOWORDWRAP | WS_TABSTOP;
  options.font = nullptr;                          // the label sets its own
  return options;
}

bool HighContrast() {
  HIGHCONTRASTW contrast{sizeof(contrast), 0, nullptr};
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// The relative luminance of a colour, as contrast is measured for text.
double Luminance(COLORREF colour) {
  const auto linear = [](int value) {
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
         0.0722 * linear(GetBValue(colour));
}

// At least 3 : 1, what a link in normal text must keep to its ground.
bool Readable(COLORREF text, COLORREF ground) {
  const double a = Luminance(text), b = Luminance(ground);
  return (std::max(a, b) + 0.05) >= 3 * (std::min(a, b) + 0.05);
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
      underlined_(CreatePointFont(LinkFont(true), Dpi())),
      plain_(CreatePointFont(LinkFont(false), Dpi())) {
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(underlined_.Get()), FALSE);
  SetWindowSubclass(Handle(), &Win32LinkLabel::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Win32LinkLabel::~Win32LinkLabel() {
  RemoveWindowSubclass(Handle(), &Win32LinkLabel::Subclass, kSubclassId);
  // The fonts go with this object; the label must not draw with them after.
  SendMessageW(Handle(), WM_SETFONT, 0, FALSE);
}

Win32LinkLabel::Look Win32LinkLabel::CurrentLook() const {
  // A held button outweighs hovering, so the label keeps the pressed colour even when the mouse is
  // dragged off it.
  if (pressed_) return Look::Pressed;
  return hovered_ ? Look::Hovered : Look::Link;
}

COLORREF Win32LinkLabel::TextColour(Look look, bool highContrast) {
  // The label stands on the window's face: its text colour is the one the
  // theme makes readable there. The underline still tells the link.
  if (highContrast) return GetSysColor(COLOR_BTNTEXT);
  switch (look) {
    case Look::Pressed:
      return kPressedColour;
    case Look::Hovered:
      return kHoverColour;
    case Look::Link:
      break;
  }
  // Some themes (Wine's own, say) leave the link colour pale on the face.
  const COLORREF system = GetSysColor(COLOR_HOTLIGHT);
  return Readable(system, GetSysColor(COLOR_BTNFACE)) ? system : kLinkColour;
}

HBRUSH Win32LinkLabel::OnColour(HDC dc) {
  // Asked at each paint, so that a theme switched meanwhile shows at once.
  SetTextColor(dc, TextColour(CurrentLook(), HighContrast()));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

void Win32LinkLabel::OnDpiChanged() {
  // The label's two fonts are its own, not the window's: made anew at the
  // new scale, the look's one shown before the old ones go.
  UniqueHfont underlined = CreatePointFont(LinkFont(true), Dpi());
  UniqueHfont plain = CreatePointFont(LinkFont(false), Dpi());
  if (!underlined || !plain) return;
  HFONT font = CurrentLook() == Look::Link ? underlined.Get() : plain.Get();
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  underlined_ = std::move(underlined);
  plain_ = std::move(plain);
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
      if (wasPressed && PtInRect(&client, at)) Open();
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

void Win32LinkLabel::Open() {
  if (!opener_) return;
  try {
    opener_->OpenLink(link_);
  } catch (...) {
    // Nothing may cross the window procedure; a mail link that cannot be
    // opened is no reason to stop the program.
  }
}

void Win32LinkLabel::DrawFocus() {
  // Hidden while the window shows no keyboard cues (the user works with
  // the mouse); the first Tab shows them.
  const LRESULT cues = SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0);
  if (GetFocus() != Handle() || (cues & UISF_HIDEFOCUS)) return;
  HDC dc = GetDC(Handle());
  if (!dc) return;
  RECT client;
  GetClientRect(Handle(), &client);
  DrawFocusRect(dc, &client);
  ReleaseDC(Handle(), dc);
}

bool Win32LinkLabel::OnKeyboard(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter is the link's own: the dialog handling would otherwise press
      // the window's default button.
      result = DefSubclassProc(window, message, wParam, lParam);
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) result |= DLGC_WANTMESSAGE;
      return true;
    }
    case WM_KEYDOWN:
      // Held down, a key repeats: the link opens once.
      if ((wParam == VK_RETURN || wParam == VK_SPACE) && (lParam & (1 << 30)) == 0) {
        Open();
        result = 0;
        return true;
      }
      return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      // The focus rectangle is drawn over the text, and goes with a repaint.
      result = DefSubclassProc(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return true;
    case WM_PAINT:
      result = DefSubclassProc(window, message, wParam, lParam);
      DrawFocus();
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK Win32LinkLabel::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
  LRESULT result = 0;
  auto* label = reinterpret_cast<Win32LinkLabel*>(self);
  if (label->OnMouse(message, lParam, result)) return result;
  if (label->OnKeyboard(window, message, wParam, lParam, result)) return result;
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace kolvareno
