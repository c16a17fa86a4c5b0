#include "ui/app/application_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "base/startup_marks.h"
#include "base/strconv_win32.h"
#include "ui/names/control_ids.h"
#include "ui/widgets/display_scale_win32.h"

namespace kolvareno {

namespace {

WindowOptions ApplicationWindowOptions(const std::string& title) {
  WindowOptions options;
  options.className = kAppWindowClass;
  options.caption = title;
  // A popup without a sizing frame is created at the size given, even 0 x 0;
  // the caption and system menu give the task-bar button its menu.
  options.style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
  options.left = GetSystemMetrics(SM_CXSCREEN) / 2;
  options.top = GetSystemMetrics(SM_CYSCREEN) / 2;
  options.width = 0;
  options.height = 0;
  return options;
}

struct OwnedWindowSearch {
  HWND owner;
  std::vector<HWND>* found;
};

BOOL CALLBACK CollectVisibleOwnedWindow(HWND hwnd, LPARAM context) {
  auto* search = reinterpret_cast<OwnedWindowSearch*>(context);
  if (GetWindow(hwnd, GW_OWNER) == search->owner && IsWindowVisible(hwnd)) search->found->push_back(hwnd);
  return TRUE;
}

}  // namespace

Win32Application::Win32Application(ErrorReport& report, const std::string& title) : WindowBase(report) {
  CreateWindowFrom(ApplicationWindowOptions(title));
}

Win32Application::~Win32Application() { DetachHandler(); }

void Win32Application::RequestQuit() { PostQuitMessage(0); }

UniqueHicon Win32Application::StateIcon(int index, int size) {
  if (stateSource_) {
    auto sized = std::find_if(sizedIcons_.begin(), sizedIcons_.end(),
                              [&](const SizedIcon& entry) { return entry.index == index && entry.size == size; });
    if (sized == sizedIcons_.end()) {
      sizedIcons_.push_back({index, size, stateSource_(index, size)});
      sized = sizedIcons_.end() - 1;
    }
    // A copy, which the windows show and ShowStateIcon releases as it
    // releases one from the list.
    if (sized->icon) return UniqueHicon(CopyIcon(sized->icon.Get()));
  }
  if (!stateImages_) return UniqueHicon();
  return UniqueHicon(ImageList_GetIcon(stateImages_.Get(), index, ILD_NORMAL));
}

void Win32Application::ShowStateIcon(int index) {
  const int systemDpi = ScreenDpi();
  const int mainDpi = mainWindowDpi_ > 0 ? mainWindowDpi_ : systemDpi;
  // The task-bar button's window and the tray at the system's scale, the
  // main window at its monitor's.
  UniqueHicon small(StateIcon(index, SystemMetricForDpi(SM_CXSMICON, systemDpi)));
  if (!small) return;
  UniqueHicon large(StateIcon(index, SystemMetricForDpi(SM_CXICON, systemDpi)));
  UniqueHicon mainSmall, mainLarge;
  if (mainDpi != systemDpi) {
    mainSmall = StateIcon(index, SystemMetricForDpi(SM_CXSMICON, mainDpi));
    mainLarge = StateIcon(index, SystemMetricForDpi(SM_CXICON, mainDpi));
  }
  // A size the source lacks takes the next smaller one shown.
  const HICON shownLarge = large ? large.Get() : small.Get();
  const auto set = [](HWND window, WPARAM type, HICON icon) {
    SendMessageW(window, WM_SETICON, type, reinterpret_cast<LPARAM>(icon));
  };
  stateIndex_ = index;
  set(Handle(), ICON_SMALL, small.Get());
  set(Handle(), ICON_BIG, shownLarge);
  if (mainWindow_) {
    set(mainWindow_, ICON_SMALL, mainSmall ? mainSmall.Get() : small.Get());
    set(mainWindow_, ICON_BIG, mainLarge ? mainLarge.Get() : shownLarge);
  }
  if (iconListener_) iconListener_(small.Get());
  // The windows no longer use the previous icons; release them only now.
  stateIcons_.clear();
  for (UniqueHicon* icon : {&small, &large, &mainSmall, &mainLarge})
    if (*icon) stateIcons_.push_back(std::move(*icon));
}

void Win32Application::ScaleStateIcons(int dpi) {
  if (dpi == mainWindowDpi_) return;
  mainWindowDpi_ = dpi;
  if (stateIndex_ >= 0) ShowStateIcon(stateIndex_);
}

void Win32Application::BlockSessionEnd(const std::string& reason) {
  // The shutdown screen lists top-level windows with a reason; the main
  // window is the one the user knows.
  HWND window = mainWindow_ ? mainWindow_ : Handle();
  AllowSessionEnd();
  if (ShutdownBlockReasonCreate(window, WideFromUtf8(reason).c_str())) sessionBlockedOn_ = window;
}

void Win32Application::AllowSessionEnd() {
  if (!sessionBlockedOn_) return;
  if (IsWindow(sessionBlockedOn_)) ShutdownBlockReasonDestroy(sessionBlockedOn_);
  sessionBlockedOn_ = nullptr;
}

void Win32Application::SetMainWindow(HWND mainWindow) {
  mainWindow_ = mainWindow;
  AddDialogWindow(mainWindow);
}

void Win32Application::AddDialogWindow(HWND window) {
  if (std::find(dialogWindows_.begin(), dialogWindows_.end(), window) == dialogWindows_.end())
    dialogWindows_.push_back(window);
}

void Win32Application::AddHintWindow(HWND toolTip) {
  if (std::find(hintWindows_.begin(), hintWindows_.end(), toolTip) == hintWindows_.end())
    hintWindows_.push_back(toolTip);
}

void Win32Application::RemoveHintWindow(HWND toolTip) {
  hintWindows_.erase(std::remove(hintWindows_.begin(), hintWindows_.end(), toolTip), hintWindows_.end());
}

MessageHookId Win32Application::AddMessageHook(MessageHook hook) {
  const MessageHookId id = nextHookId_++;
  hooks_.emplace_back(id, std::move(hook));
  return id;
}

void Win32Application::RemoveMessageHook(MessageHookId id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const auto& entry) { return entry.first == id; }),
               hooks_.end());
}

void Win32Application::Minimize() {
  if (IsIconic(Handle())) return;
  HideOwnedWindows();
  ShowWindow(Handle(), SW_MINIMIZE);
}

void Win32Application::Restore() {
  if (IsIconic(Handle())) {
    ShowWindow(Handle(), SW_RESTORE);  // WM_SIZE shows the owned windows again
  } else {
    ShowOwnedWindows();
  }
}

void Win32Application::BringUp() {
  // What the tray icon's click does: the restore brings back the task-bar
  // button and the windows the minimise hid, and takes the icon away.
  Restore();
  BringToFront();
}

void Win32Application::BringToFront() {
  // The owned window that was active last (the help window, say) comes to
  // the front; the main window when none was active yet.
  HWND target = GetLastActivePopup(Handle());
  if (target == Handle() || !IsWindowVisible(target) || !IsWindowEnabled(target)) target = mainWindow_;
  if (target && IsWindowVisible(target)) SetForegroundWindow(target);
}

int Win32Application::Run(int mainShowCommand) {
  const bool minimized = mainShowCommand == SW_SHOWMINIMIZED || mainShowCommand == SW_MINIMIZE ||
                         mainShowCommand == SW_SHOWMINNOACTIVE;
  if (minimized && mainWindow_) {
    // Coming up minimised means the whole application, as the minimise box
    // does: the main window stays hidden until the application is restored.
    hiddenByMinimize_.push_back(mainWindow_);
    ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
  } else {
    ShowWindow(Handle(), SW_SHOWNA);
    if (mainWindow_) {
      ShowWindow(mainWindow_, mainShowCommand);
      UpdateWindow(mainWindow_);
    }
  }
  StartupMark("shown");
  StartupMarkWhenPainted("painted");
  MSG msg{};
  for (;;) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    Dispatch(msg);
  }
  return static_cast<int>(msg.wParam);
}

bool Win32Application::DispatchPendingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    Dispatch(msg);
  }
  return true;
}

void Win32Application::Dispatch(MSG& msg) {
  // Each tooltip decides by the message's window whether it is one of its
  // tools; a move elsewhere tells it that the mouse has left them.
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
    for (HWND toolTip : hintWindows_) SendMessageW(toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  // Tab, Enter and the &-accelerators work only through IsDialogMessage.
  for (HWND window : dialogWindows_) {
    if (!IsWindow(window)) continue;
    if (msg.hwnd != window && !IsChild(window, msg.hwnd)) continue;
    if (IsDialogMessageW(window, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void Win32Application::HideOwnedWindows() {
  std::vector<HWND> visible;
  OwnedWindowSearch search{Handle(), &visible};
  EnumThreadWindows(GetCurrentThreadId(), &CollectVisibleOwnedWindow, reinterpret_cast<LPARAM>(&search));
  for (HWND window : visible) {
    ShowWindow(window, SW_HIDE);
    hiddenByMinimize_.push_back(window);
  }
}

void Win32Application::ShowOwnedWindows() {
  std::vector<HWND> hidden;
  hidden.swap(hiddenByMinimize_);
  for (HWND window : hidden)
    if (IsWindow(window)) ShowWindow(window, SW_SHOWNA);
  if (mainWindow_ && IsWindowVisible(mainWindow_)) SetForegroundWindow(mainWindow_);
}

LRESULT Win32Application::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The hooks see every message first; a copy lets a hook remove itself.
  const auto hooks = hooks_;
  for (const auto& entry : hooks) {
    LRESULT result = 0;
    if (entry.second(message, wParam, lParam, result)) return result;
  }

  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        Minimize();
        return 0;
      }
      break;
    case WM_SIZE:
      if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) ShowOwnedWindows();
      return 0;
    case WM_SETFOCUS:
      // Clicking the task-bar button activates this window; the keyboard
      // belongs to the main window.
      if (mainWindow_ && IsWindowVisible(mainWindow_) && IsWindowEnabled(mainWindow_)) {
        SetFocus(mainWindow_);
        return 0;
      }
      break;
    case WM_CLOSE:
      RequestQuit();
      return 0;
    default:
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

}  // namespace kolvareno
