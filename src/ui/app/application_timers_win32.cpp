/*
 * Makes timers that get their WM_TIMER through a hook on the application window. Each stays in the
 * source's list while it lives, so StartTicking can reach those created earlier.
 */
#include "ui/app/application_timers_win32.h"

#include <algorithm>

#include "ui/widgets/timer_win32.h"

namespace kolvareno {

// A Win32Timer on the application window, its WM_TIMER taken through a
// message hook.
class Win32ApplicationTimers::ApplicationTimer : public Win32Timer {
 public:
  ApplicationTimer(Win32ApplicationTimers& source, UINT_PTR id)
      : Win32Timer(source.app_.Handle(), id, source.ticking_), source_(source) {
    source_.timers_.push_back(this);
    hook_ = source_.app_.AddMessageHook([this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
      if (message != WM_TIMER || wParam != Id()) return false;
      result = 0;
      // Nothing after this call touches a member, because the tick's handler may release this
      // timer.
      Tick();
      return true;
    });
  }
  ~ApplicationTimer() override {
    source_.app_.RemoveMessageHook(hook_);
    auto& timers = source_.timers_;
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
  }

 private:
  Win32ApplicationTimers& source_;
  MessageHookId hook_ = 0;
};

Win32ApplicationTimers::~Win32ApplicationTimers() = default;

std::unique_ptr<Timer> Win32ApplicationTimers::CreateTimer() {
  // Ids run 1, 2, 3, so each hook takes only its own timer's WM_TIMER.
  return std::make_unique<ApplicationTimer>(*this, nextId_++);
}

void Win32ApplicationTimers::StartTicking() {
  if (ticking_) return;
  // Timers created from here on are built with ticking on.
  ticking_ = true;
  const auto timers = timers_;
  for (ApplicationTimer* timer : timers) timer->StartTicking();
}

}  // namespace kolvareno
