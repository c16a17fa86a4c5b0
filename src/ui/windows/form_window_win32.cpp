#include "ui/windows/form_window_win32.h"

#include <commctrl.h>

#include "ui/widgets/point_font_win32.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace kolvareno {

FormWindow::FormWindow(ErrorReport& report, const FormDesign& design)
    : WindowBase(report), design_(design), dpi_(ScreenDpi()) {}

FormWindow::~FormWindow() {
  DetachHandler();
  controls_.clear();
}

void FormWindow::CreateForm(WindowOptions options) {
  fonts_.clear();
  fonts_.push_back({kDialogFont, CreateDialogFont(dpi_)});
  const SIZE outer = OuterSize(design_.client);
  if (options.width == CW_USEDEFAULT) options.width = outer.cx;
  if (options.height == CW_USEDEFAULT) options.height = outer.cy;
  options.style = design_.frame.style;
  options.exStyle = design_.frame.exStyle;
  CreateWindowFrom(options);
  // Made on a monitor of another scale than the system's, the window gets
  // no WM_DPICHANGED: it takes that monitor's scale now, before it has
  // controls, and the size of its design there.
  const int dpi = WindowDpi(Handle());
  if (dpi == dpi_) return;
  const int madeAt = dpi_;
  RemakeFonts(dpi);
  dpi_ = dpi;
  SetWindowPos(Handle(), nullptr, 0, 0, MulDiv(options.width, dpi, madeAt), MulDiv(options.height, dpi, madeAt),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::RemakeFonts(int dpi) {
  for (KeptFont& kept : fonts_) {
    UniqueHfont made = CreatePointFont(kept.recipe, dpi);
    if (!made) continue;  // the old size is better than none
    for (const auto& control : controls_) {
      const HWND hwnd = control->Handle();
      if (reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) == kept.font.Get())
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(made.Get()), FALSE);
    }
    kept.font = std::move(made);  // no control shows the old one now
  }
}

void FormWindow::TakeDpi(int dpi, const RECT& suggested) {
  if (dpi > 0 && dpi != dpi_) {
    RemakeFonts(dpi);
    dpi_ = dpi;
    for (const auto& control : controls_) control->SetDpi(dpi);
    OnDpiChanged();
  }
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Also when the suggested size is the present one, and so no WM_SIZE comes.
  if (HasControls()) LayOut();
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

SIZE FormWindow::OuterSize(ClientSize designClient) const {
  const DisplayScale scale{dpi_};
  // Once the window has its frame, the frame is measured rather than
  // computed: after a change of scale the system's frame may not be the
  // one the new scale would give (Wine keeps the system's), and a least
  // size computed from the other would hold the window off the place the
  // system suggests.
  RECT outer, client;
  if (Handle() && !IsIconic(Handle()) && GetWindowRect(Handle(), &outer) && GetClientRect(Handle(), &client) &&
      client.right > 0 && client.bottom > 0)
    return SIZE{scale(designClient.width) + (outer.right - outer.left) - client.right,
                scale(designClient.height) + (outer.bottom - outer.top) - client.bottom};
  return ScaledOuterSize(designClient.width, designClient.height, scale, design_.frame);
}

ControlOptions FormWindow::OptionsFor(int id, Placement place, std::string text, HFONT font) const {
  ControlOptions options;
  options.parent = Handle();
  options.id = id;
  options.text = std::move(text);
  options.place = place;
  options.designClient = design_.client;
  options.dpi = dpi_;
  options.font = font;
  return options;
}

HFONT FormWindow::KeepFont(const PointFontRecipe& recipe) {
  fonts_.push_back({recipe, CreatePointFont(recipe, dpi_)});
  return fonts_.back().font.Get();
}

void FormWindow::LayOut() {
  RECT client;
  GetClientRect(Handle(), &client);
  host_.FollowParent({client.right, client.bottom});
}

void FormWindow::NoteFocus(int notification) {
  // Remembered as it moves, not when the window is left: by the time a
  // deactivation is reported the thread may have lost its focus already.
  if (notification != EN_SETFOCUS && notification != CBN_SETFOCUS && notification != BN_SETFOCUS) return;
  HWND focus = GetFocus();
  if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
}

void FormWindow::RestoreFocus() { SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : FirstFocus()); }

void FormWindow::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) return;
  // An activation that finds the focus inside already leaves it there: the
  // system may report the same activation twice (Wine does when the X server
  // confirms it late), and that must not throw the user's focus back.
  HWND current = GetFocus();
  const bool focusInside = current && IsChild(Handle(), current);
  if (HIWORD(wParam) == 0 && !focusInside) RestoreFocus();  // not minimised
  OnActivated();
}

LRESULT FormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The system asks every top-level window whether the session may end and
  // tells each that it ends. The answer is the application's, one for all
  // of its windows: a form hands both to its owner, the application window.
  if (message == WM_QUERYENDSESSION || message == WM_ENDSESSION) {
    if (HWND owner = GetWindow(Handle(), GW_OWNER)) return SendMessageW(owner, message, wParam, lParam);
  }
  // Asked during the window's creation too, before there are controls.
  if (message == WM_GETMINMAXINFO) {
    SetLeastTrackSize(lParam, OuterSize(design_.minClient));
    return 0;
  }
  if (message == WM_DPICHANGED && lParam) {
    TakeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  if (!HasControls()) return OnFormMessage(message, wParam, lParam);
  if (message == WM_COMMAND && lParam != 0) NoteFocus(HIWORD(wParam));
  LRESULT result = 0;
  if (host_.HandleMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_ACTIVATE:
      OnActivate(wParam);
      return 0;
    case WM_SETFOCUS:
      // The window itself never keeps the keyboard (the application window
      // hands it here when its task-bar button is clicked): it goes on to
      // the control that had it, or the focus memory would be lost at the
      // next deactivation.
      RestoreFocus();
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(DefaultButtonId(), DC_HASDEFID);
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) host_.FollowParent({LOWORD(lParam), HIWORD(lParam)});
      return 0;
    default:
      return OnFormMessage(message, wParam, lParam);
  }
}

}  // namespace kolvareno
