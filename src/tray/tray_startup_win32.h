// The tray component's one-shot start-up tick: once the event loop runs, it
// either minimises the application (into the notification area, once the
// tray icon listens on the application window) or brings it to the front.
#pragma once

#include "tray/tray_icon.h"
#include "ui/application_win32.h"

namespace kolvareno {

class Win32TrayStartup : public TrayStartup {
 public:
  explicit Win32TrayStartup(Win32Application& app) : app_(app) {}
  ~Win32TrayStartup() override;
  Win32TrayStartup(const Win32TrayStartup&) = delete;
  Win32TrayStartup& operator=(const Win32TrayStartup&) = delete;

  void SetStartMinimized(bool startMinimized) override { startMinimized_ = startMinimized; }
  bool StartMinimized() const { return startMinimized_; }

  // Arms the 5 ms timer on the application window. The program calls this
  // once the start-up sequence has ended, so the tick always acts on the
  // value that the start-up computed, even when the start-up's boxes let
  // messages through.
  void Start();

 private:
  void Tick();
  void Stop();

  Win32Application& app_;
  // The value stored with the main window; the start-up overwrites it.
  bool startMinimized_ = true;
  MessageHookId hook_ = 0;
};

}  // namespace kolvareno
