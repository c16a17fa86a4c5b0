// A GUI-thread timer on a window (SetTimer with a fixed id). The window
// passes its WM_TIMER for that id to Tick. The main window's watch timer and
// the application window's timers are both this one.
//
// A setter that changes nothing does nothing: enabling an enabled timer or
// giving it the interval it has does not start its interval anew, so a
// caller that sets its timer on every pass does not keep it from ticking.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "base/widgets.h"

namespace kolvareno {

class Win32Timer : public Timer {
 public:
  // Held back (`ticking` false), an enabled timer is armed only once
  // StartTicking is called.
  Win32Timer(HWND window, UINT_PTR id, bool ticking = true) : window_(window), id_(id), ticking_(ticking) {}
  ~Win32Timer() override;
  Win32Timer(const Win32Timer&) = delete;
  Win32Timer& operator=(const Win32Timer&) = delete;

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override;
  void SetOnTick(std::function<void()> handler) override { onTick_ = std::move(handler); }

  void StartTicking();
  UINT_PTR Id() const { return id_; }
  // Called by the window for WM_TIMER with this timer's id. The handler may
  // destroy the timer.
  void Tick();

 private:
  bool ShouldRun() const { return ticking_ && enabled_ && interval_ > 0; }
  void Rearm();

  HWND window_;
  UINT_PTR id_;
  bool ticking_;
  bool enabled_ = false;
  std::int32_t interval_ = 0;
  bool armed_ = false;
  std::function<void()> onTick_;
};

}  // namespace kolvareno
