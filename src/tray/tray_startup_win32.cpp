#include "tray/tray_startup_win32.h"

namespace kolvareno {

namespace {

// The application window has no other timer.
constexpr UINT_PTR kStartupTimerId = 1;
constexpr UINT kStartupDelayMs = 5;

}  // namespace

Win32TrayStartup::~Win32TrayStartup() { Stop(); }

void Win32TrayStartup::Start() {
  if (hook_) return;
  hook_ = app_.AddMessageHook([this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_TIMER || wParam != kStartupTimerId) return false;
    Tick();
    result = 0;
    return true;
  });
  SetTimer(app_.Handle(), kStartupTimerId, kStartupDelayMs, nullptr);
}

void Win32TrayStartup::Tick() {
  // It ticks once: stop first, so that whatever the action dispatches cannot
  // bring a second tick.
  Stop();
  if (startMinimized_) {
    app_.Minimize();
  } else {
    app_.BringToFront();
  }
}

void Win32TrayStartup::Stop() {
  if (!hook_) return;
  KillTimer(app_.Handle(), kStartupTimerId);
  app_.RemoveMessageHook(hook_);
  hook_ = 0;
}

}  // namespace kolvareno
