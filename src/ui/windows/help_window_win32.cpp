#include "ui/windows/help_window_win32.h"

#include <string>
#include <utility>

#include "base/strconv_win32.h"
#include "ui/names/control_ids.h"
#include "ui/names/resource_ids.h"
#include "ui/pictures/logo_picture_win32.h"
#include "ui/widgets/link_label_win32.h"
#include "ui/widgets/point_font_win32.h"
#include "ui/windows/help_text.h"
#include "ui/windows/window_place.h"

namespace kolvareno {

namespace {

// The window as designed at 96 pixels per inch: its place when first shown,
// the client area that the controls' places refer to (the outer size
// 411 x 391 with the standard frame), and the smallest client area the user
// may drag it to (outer 340 x 130).
constexpr int kLeft = 980;
constexpr int kTop = 113;
constexpr FormDesign kDesign{{403, 364}, {332, 103}, {WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, false}};

constexpr PointFontRecipe kTextFont{8, L"Courier New", FIXED_PITCH | FF_MODERN};

// The designed place, moved onto the monitor's work area where it would
// stick out: 980 is beyond the right edge of many screens.
ScreenRect FirstPlace(SIZE outer) {
  const ScreenRect designed{kLeft, kTop, outer.cx, outer.cy};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromPoint(POINT{kLeft, kTop}, MONITOR_DEFAULTTONEAREST), &monitor)) return designed;
  const RECT& work = monitor.rcWork;
  return FitIntoArea(designed, {work.left, work.top, work.right - work.left, work.bottom - work.top});
}

// The help file is shipped in the ANSI code page, as a user's editor on
// that system writes it too.
std::string HelpTextFromAnsi(std::string_view bytes) { return Utf8FromCodePage(bytes, CP_ACP); }

}  // namespace

Win32HelpWindow::Win32HelpWindow(ErrorReport& report, FileContentReader& files, LinkOpener& links,
                                 std::string programPath)
    : FormWindow(report, kDesign), files_(files), links_(links), programPath_(std::move(programPath)) {}

Win32HelpWindow::~Win32HelpWindow() { DetachHandler(); }

void Win32HelpWindow::Create(HWND owner) {
  WindowOptions options;
  options.className = kHelpWindowClass;
  options.caption = "Kolvareno Hilfe";
  options.owner = owner;
  options.classIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_KOLVARENO));
  const ScreenRect place = FirstPlace(OuterSize(kDesign.client));
  options.left = place.left;
  options.top = place.top;
  options.width = place.width;
  options.height = place.height;
  CreateForm(options);

  // In focus order: creation order is Tab order.
  Add<Win32LogoPicture>(OptionsFor(IdHelpLogo, {8, 0, 97, 41, Anchor::TopLeft}), GetModuleHandleW(nullptr));
  Add<Win32LinkLabel>(MakerLinkOptions(OptionsFor(IdHelpLink, {260, 8, 105, 17, Anchor::FollowRight}), links_));
  MmHelp_ = &Add<Win32TextBox>(OptionsFor(IdMmHelp, {8, 40, 392, 289, Anchor::Grow}));
  Win32Button& ok = Add<Win32Button>(
      ButtonOptions{OptionsFor(IdBtOKHelp, {136, 336, 152, 25, Anchor::WidenAtBottom}, "OK", DialogFont()), true,
                    IDI_BT_YES});
  ok.SetOnClick([this] { BtOKHelpClick(); });
  LayOut();
}

void Win32HelpWindow::Show() {
  // A call that comes while a failed load's error box is open is dropped:
  // the window shows as soon as that box is closed.
  if (!Handle() || !HasControls() || loading_) return;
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

void Win32HelpWindow::FormShow() {
  // The text's font is given at the first showing: a font is loaded from
  // its file once a control takes it, and most runs never show this window.
  if (!textFontSet_) {
    textFontSet_ = true;
    SendMessageW(MmHelp_->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(KeepFont(kTextFont)), FALSE);
  }
  MmHelp_->SetText(LoadHelpText(files_, programPath_, &HelpTextFromAnsi));
}

void Win32HelpWindow::BtOKHelpClick() { ShowWindow(Handle(), SW_HIDE); }

int Win32HelpWindow::DefaultButtonId() const { return IdBtOKHelp; }

// The text at the first showing.
HWND Win32HelpWindow::FirstFocus() const { return MmHelp_ ? MmHelp_->Handle() : nullptr; }

LRESULT Win32HelpWindow::OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    BtOKHelpClick();  // kept for the next showing
    return 0;
  }
  return DefaultProc(message, wParam, lParam);
}

}  // namespace kolvareno
