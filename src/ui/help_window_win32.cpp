#include "ui/help_window_win32.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "ui/control_ids.h"
#include "ui/display_scale_win32.h"
#include "ui/help_text.h"
#include "ui/link_label_win32.h"
#include "ui/logo_picture_win32.h"
#include "ui/point_font_win32.h"
#include "ui/resource_ids_win32.h"
#include "ui/simple_controls_win32.h"
#include "ui/text_box_win32.h"
#include "ui/window_place.h"

namespace kolvareno {

namespace {

// The window as designed at 96 pixels per inch: its place when first shown,
// the client area that the controls' places refer to (the outer size
// 411 x 391 with the standard frame), and the smallest client area the user
// may drag it to (outer 340 x 130). Frames differ between systems and
// scales, so the outer sizes are worked out from these.
constexpr int kLeft = 980;
constexpr int kTop = 113;
constexpr ClientSize kDesignClient{403, 364};
constexpr ClientSize kMinClient{332, 103};
constexpr WindowFrame kFrame{WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, false};

constexpr int kTextFontPoints = 8;

ControlOptions Options(HWND parent, HFONT font, int id, Placement place, std::string text = std::string()) {
  ControlOptions options;
  options.parent = parent;
  options.id = id;
  options.text = std::move(text);
  options.place = place;
  options.designClient = kDesignClient;
  options.font = font;
  return options;
}

// The designed place, moved onto the monitor's work area where it would
// stick out: 980 is beyond the right edge of many screens.
SIZE OuterSize(ClientSize designClient) {
  return ScaledOuterSize(designClient.width, designClient.height, DisplayScale{ScreenDpi()}, kFrame);
}

ScreenRect FirstPlace() {
  const SIZE outer = OuterSize(kDesignClient);
  const ScreenRect designed{kLeft, kTop, outer.cx, outer.cy};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoA(MonitorFromPoint(POINT{kLeft, kTop}, MONITOR_DEFAULTTONEAREST), &monitor)) return designed;
  const RECT& work = monitor.rcWork;
  return FitIntoArea(designed, {work.left, work.top, work.right - work.left, work.bottom - work.top});
}

}  // namespace

// The window's controls in their focus order: creation order is Tab order.
struct Win32HelpWindow::Parts {
  Parts(HWND parent, HFONT font, HFONT textFont, LinkOpener& links)
      : logo(Options(parent, nullptr, IdHelpLogo, {8, 0, 97, 41, Anchor::TopLeft}),
             LoadLogoPicture(GetModuleHandleA(nullptr))),
        link(MakerLinkOptions(Options(parent, nullptr, IdHelpLink, {260, 8, 105, 17, Anchor::FollowRight}), links)),
        MmHelp(Options(parent, textFont, IdMmHelp, {8, 40, 392, 289, Anchor::Grow})),
        BtOKHelp({Options(parent, font, IdBtOKHelp, {136, 336, 152, 25, Anchor::WidenAtBottom}, "OK"), true,
                  IDI_BT_YES}) {
    for (Control* control : std::initializer_list<Control*>{&logo, &link, &MmHelp, &BtOKHelp}) host.Add(*control);
  }

  Win32LogoPicture logo;
  Win32LinkLabel link;
  Win32TextBox MmHelp;
  Win32Button BtOKHelp;
  ControlHost host;
};

Win32HelpWindow::Win32HelpWindow(ErrorReport& report, FileReader& files, LinkOpener& links, std::string programPath)
    : WindowBase(report), files_(files), links_(links), programPath_(std::move(programPath)) {}

Win32HelpWindow::~Win32HelpWindow() {
  DetachHandler();
  parts_.reset();  // the controls go while their parent still exists
}

void Win32HelpWindow::Create(HWND owner) {
  font_ = CreateDialogFont();
  textFont_ = CreatePointFont(kTextFontPoints, "Courier New", FIXED_PITCH | FF_MODERN);
  const ScreenRect place = FirstPlace();
  WindowOptions options;
  options.className = kHelpWindowClass;
  options.caption = "Kolvareno Hilfe";
  options.style = kFrame.style;
  options.exStyle = kFrame.exStyle;
  options.left = place.left;
  options.top = place.top;
  options.width = place.width;
  options.height = place.height;
  options.owner = owner;
  options.classIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_KOLVARENO));
  CreateWindowFrom(options);

  parts_ = std::make_unique<Parts>(Handle(), font_.Get(), textFont_.Get(), links_);
  parts_->BtOKHelp.SetOnClick([this] { BtOKHelpClick(); });
  RECT client;
  GetClientRect(Handle(), &client);
  parts_->host.FollowParent({client.right, client.bottom});
}

void Win32HelpWindow::Show() {
  // A call that comes while a failed load's error box is open is dropped:
  // the window shows as soon as that box is closed.
  if (!Handle() || !parts_ || loading_) return;
  if (!IsWindowVisible(Handle())) {
    loading_ = true;
    Report().Guard([this] { FormShow(); });
    loading_ = false;
    ShowWindow(Handle(), SW_SHOWNORMAL);
  } else if (IsIconic(Handle())) {
    ShowWindow(Handle(), SW_RESTORE);
  }
  SetForegroundWindow(Handle());
  BringWindowToTop(Handle());
}

void Win32HelpWindow::FormShow() { parts_->MmHelp.SetText(LoadHelpText(files_, programPath_)); }

void Win32HelpWindow::BtOKHelpClick() { ShowWindow(Handle(), SW_HIDE); }

void Win32HelpWindow::NoteFocus(int notification) {
  if (notification != EN_SETFOCUS && notification != BN_SETFOCUS) return;
  HWND focus = GetFocus();
  if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
}

void Win32HelpWindow::RestoreFocus() {
  // The control that had the keyboard last; the text at the first showing.
  SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : parts_->MmHelp.Handle());
}

LRESULT Win32HelpWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && lParam != 0) NoteFocus(HIWORD(wParam));
  if (parts_) {
    LRESULT result = 0;
    if (parts_->host.HandleMessage(message, wParam, lParam, result)) return result;
  }
  switch (message) {
    case WM_CLOSE:
      BtOKHelpClick();  // kept for the next showing
      return 0;
    case WM_ACTIVATE:
      if (parts_ && LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
        HWND focus = GetFocus();
        if (!focus || !IsChild(Handle(), focus)) RestoreFocus();
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (parts_) {
        RestoreFocus();
        return 0;
      }
      break;
    case DM_GETDEFID:
      return MAKELRESULT(IdBtOKHelp, DC_HASDEFID);
    case WM_SIZE:
      if (parts_ && wParam != SIZE_MINIMIZED) parts_->host.FollowParent({LOWORD(lParam), HIWORD(lParam)});
      return 0;
    case WM_GETMINMAXINFO:
      SetLeastTrackSize(lParam, OuterSize(kMinClient));
      return 0;
    default:
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

}  // namespace kolvareno
