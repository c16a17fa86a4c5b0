/*
 * Runs timers on the application window: a timer has its own id and a message hook that picks out
 * its WM_TIMER messages. While it lives it is listed in the source, so that StartTicking can arm
 * timers set up earlier; until then settings are only stored. Timers refer back to the source and
 * must be destroyed before it.
 */
#include "ui/application_timers_win32.h"

#include <algorithm>
#include <functional>

namespace kolvareno {

class Win32ApplicationTimers::ApplicationTimer : public Timer {
 public:
  ApplicationTimer(Win32ApplicationTimers& source, UINT_PTR id) : source_(source), id_(id) {
    source_.timers_.push_back(this);
    hook_ = source_.app_.AddMessageHook([this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
      if (message != WM_TIMER || wParam != id_) return false;
      result = 0;
      Tick();
      return true;
    });
  }
  ~ApplicationTimer() override {
    // KillTimer also drops a tick already waiting in the queue.
    if (armed_) KillTimer(source_.app_.Handle(), id_);
    source_.app_.RemoveMessageHook(hook_);
    auto& timers = source_.timers_;
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
  }

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override {
    enabled_ = enabled;
    Rearm();
  }
  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override {
    interval_ = milliseconds;
    Rearm();
  }
  void SetOnTick(std::function<void()> handler) override { onTick_ = std::move(handler); }

  void Rearm() {
    const bool run = source_.ticking_ && enabled_ && interval_ > 0;
    if (run) {
      // Setting an id that is already running replaces that timer and restarts its count: going
      // from 500 to 2000 ms after 400 ms puts the next tick 2000 ms after the change.
      armed_ = SetTimer(source_.app_.Handle(), id_, static_cast<UINT>(interval_), nullptr) != 0;
    } else if (armed_) {
      KillTimer(source_.app_.Handle(), id_);
      armed_ = false;
    }
  }

 private:
  void Tick() {
    // Checked again on arrival, so a tick that comes after the timer was disabled does nothing.
    if (!enabled_ || interval_ <= 0) return;
    // The handler may release this timer: nothing of it is used afterwards.
    std::function<void()> handler = onTick_;
    // Runs the local copy, so a handler that calls SetOnTick does not destroy the function being
    // executed.
    if (handler) handler();
  }

  Win32ApplicationTimers& source_;
  UINT_PTR id_;
  MessageHookId hook_ = 0;
  bool enabled_ = false;
  std::int32_t interval_ = 0;
  bool armed_ = false;
  std::function<void()> onTick_;
};

Win32ApplicationTimers::~Win32ApplicationTimers() = default;

std::unique_ptr<Timer> Win32ApplicationTimers::CreateTimer() {
  return std::make_unique<ApplicationTimer>(*this, nextId_++);
}

void Win32ApplicationTimers::StartTicking() {
  // A repeated call must not re-arm running timers, which would restart their counts.
  if (ticking_) return;
  ticking_ = true;
  const auto timers = timers_;
  for (ApplicationTimer* timer : timers) timer->Rearm();
}

}  // namespace kolvareno
