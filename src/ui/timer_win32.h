// A GUI-thread timer on a window (SetTimer with a fixed id). The window
// passes its WM_TIMER for that id to Tick.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "base/widgets.h"

namespace kolvareno {

class Win32Timer : public Timer {
 public:
  Win32Timer(HWND window, UINT_PTR id) : window_(window), id_(id) {}
  ~Win32Timer() override;
  Win32Timer(const Win32Timer&) = delete;
  Win32Timer& operator=(const Win32Timer&) = delete;

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override;
  void SetOnTick(std::function<void()> handler) override { onTick_ = std::move(handler); }

  UINT_PTR Id() const { return id_; }
  // Called by the window for WM_TIMER with this timer's id.
  void Tick();

 private:
  bool ShouldRun() const { return enabled_ && interval_ > 0; }
  void Rearm();

  HWND window_;
  UINT_PTR id_;
  bool enabled_ = false;
  std::int32_t interval_ = 0;
  bool armed_ = false;
  std::function<void()> onTick_;
};

}  // namespace kolvareno
