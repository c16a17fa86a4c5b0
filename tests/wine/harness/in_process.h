// The rig for the program's window code run inside the test process: boxes
// that show nothing, a host window for controls, and the message pump that
// the test thread must run itself where no program loop does it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "job/message_boxes.h"
#include "ui/app/application_win32.h"
#include "ui/app/error_report.h"
#include "ui/app/window_base_win32.h"
#include "ui/widgets/control_win32.h"
#include "ui/widgets/timer_win32.h"
#include "wine/harness/rig.h"

namespace kolvareno::rig {

// Keeps each box it is asked to show and answers OK at once, so that a
// report does not block the test.
class SilentBoxes : public MessageBoxes {
 public:
  struct Shown {
    std::string text, caption;
    BoxButtons buttons;
    BoxIcon icon;
  };
  BoxResult Show(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon) override;
  std::vector<Shown> shown;
};

// A bare top-level window that routes its controls' messages, and those of
// one timer, as the program's windows do.
class HostWindow : public WindowBase {
 public:
  // Hidden, 400 x 300 pixels, owned by `owner` when given.
  explicit HostWindow(ErrorReport& report, HWND owner = nullptr);
  // As `options` say; the class is always the rig's.
  HostWindow(ErrorReport& report, WindowOptions options);
  ~HostWindow() override { DetachHandler(); }

  // A child control's options, its place designed for this window's size.
  ControlOptions Options(int id, Placement place = {8, 8, 200, 21}) const;

  ControlHost host;
  Win32Timer* timer = nullptr;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  ClientSize design_;
};

// Dispatches what this thread's queue holds now, without waiting.
void DispatchPending();
// Sleeps on the queue and dispatches what arrives, for exactly `ms` (a span
// of the test's own, never stretched): through
// `dispatchPending` where an application's own dispatch must see it.
void PumpFor(DWORD ms, const std::function<void()>& dispatchPending = DispatchPending);
// The same through the application's own dispatch, as its loop does.
void PumpFor(Win32Application& app, DWORD ms);

// Dispatches this thread's messages until `condition` holds; whether it did
// within `timeoutMs`.
template <typename Condition>
bool PumpUntil(DWORD timeoutMs, Condition condition) {
  const Deadline deadline(timeoutMs);
  for (;;) {
    DispatchPending();
    if (condition()) return true;
    if (deadline.Passed()) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, deadline.NextLookMs(), QS_ALLINPUT);
  }
}

}  // namespace kolvareno::rig
