#include "ui/widgets/timer_win32.h"

namespace kolvareno {

Win32Timer::~Win32Timer() {
  if (armed_) KillTimer(window_, id_);
}

void Win32Timer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Rearm();
}

void Win32Timer::SetInterval(std::int32_t milliseconds) {
  if (interval_ == milliseconds) return;
  interval_ = milliseconds;
  Rearm();
}

void Win32Timer::StartTicking() {
  if (ticking_) return;
  ticking_ = true;
  Rearm();
}

void Win32Timer::Rearm() {
  // SetTimer with an interval of 0 would tick at the shortest period; the
  // timer is meant not to tick at all then, so it is killed instead. KillTimer
  // also drops a WM_TIMER already waiting in the queue.
  if (ShouldRun()) {
    armed_ = SetTimer(window_, id_, static_cast<UINT>(interval_), nullptr) != 0;
  } else if (armed_) {
    KillTimer(window_, id_);
    armed_ = false;
  }
}

void Win32Timer::Tick() {
  if (!ShouldRun()) return;
  // Nothing of this timer is used once the handler runs, since it may
  // release the timer.
  std::function<void()> handler = onTick_;
  if (handler) handler();
}

}  // namespace kolvareno
