/*
 * Lets window code run on the test thread itself, with boxes answered at once and messages pumped
 * by the test. HostWindow creates its window in the constructor; its OnMessage offers a message to
 * `host` first, then to `timer`, then to the default procedure. Posted messages and timer ticks
 * reach it only while the test pumps, and both PumpFor forms end in one loop that dispatches
 * before it sleeps.
 */
#include "wine/harness/in_process.h"

namespace kolvareno::rig {

namespace {

WindowOptions HiddenOwnedBy(HWND owner) {
  WindowOptions options;
  options.owner = owner;
  options.width = 400;
  options.height = 300;
  return options;
}

}  // namespace

BoxResult SilentBoxes::Show(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon) {
  shown.push_back({text, caption, buttons, icon});
  return BoxResult::Ok;
}

HostWindow::HostWindow(ErrorReport& report, HWND owner) : HostWindow(report, HiddenOwnedBy(owner)) {}

HostWindow::HostWindow(ErrorReport& report, WindowOptions options)
    : WindowBase(report), design_{options.width, options.height} {
  options.className = "KolvarenoTestHost";
  CreateWindowFrom(options);
}

ControlOptions HostWindow::Options(int id, Placement place) const {
  ControlOptions options;
  options.parent = Handle();
  options.id = id;
  options.place = place;
  options.designClient = design_;
  return options;
}

LRESULT HostWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (host.HandleMessage(message, wParam, lParam, result)) return result;
  if (message == WM_TIMER && timer && wParam == timer->Id()) {
    timer->Tick();
    return 0;
  }
  return DefaultProc(message, wParam, lParam);
}

void DispatchPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void PumpFor(DWORD ms, const std::function<void()>& dispatchPending) {
  // A span the test sets itself, not a limit: exactly as long as asked.
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    dispatchPending();
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    // New input ends the sleep early, otherwise it lasts for the rest of the span: of 100 ms with
    // 30 gone, 70. The return above keeps the unsigned difference from wrapping.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

void PumpFor(Win32Application& app, DWORD ms) {
  PumpFor(ms, [&app] { app.DispatchPendingMessages(); });
}

}  // namespace kolvareno::rig
