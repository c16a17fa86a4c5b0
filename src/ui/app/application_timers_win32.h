// Timers on the application window, for the tray icon's start-up tick.
//
// They can be held back: created with ticking off, an enabled timer is armed
// only once StartTicking is called. The program holds the start-up tick
// back until its start-up sequence has ended, because the sequence's
// message boxes dispatch messages and the tick would otherwise act before
// the start-up has decided whether to start minimised.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "tray/tray_timer_source.h"
#include "ui/app/application_win32.h"

namespace kolvareno {

class Win32ApplicationTimers : public TrayTimerSource {
 public:
  explicit Win32ApplicationTimers(Win32Application& app, bool ticking = true) : app_(app), ticking_(ticking) {}
  ~Win32ApplicationTimers() override;
  Win32ApplicationTimers(const Win32ApplicationTimers&) = delete;
  Win32ApplicationTimers& operator=(const Win32ApplicationTimers&) = delete;

  // The timers must go before this source.
  std::unique_ptr<Timer> CreateTimer() override;
  // Arms the timers that are enabled and lets later ones run at once.
  void StartTicking();

 private:
  class ApplicationTimer;
  Win32Application& app_;
  bool ticking_;
  UINT_PTR nextId_ = 1;  // the application window has no other timers
  std::vector<ApplicationTimer*> timers_;
};

}  // namespace kolvareno
