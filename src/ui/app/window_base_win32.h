// A top-level window of ours: owns its HWND and routes its messages to a
// virtual handler. The window procedure is the wall that no exception
// crosses: whatever a handler throws goes to the general error report.
#pragma once

#include <windows.h>

#include <string>

#include "base/unique_handles_win32.h"
#include "ui/app/error_report.h"

namespace kolvareno {

struct WindowOptions {
  // The class's name, in ASCII (the tests look for the windows by it).
  const char* className = nullptr;
  std::string caption;
  DWORD style = WS_OVERLAPPEDWINDOW;
  DWORD exStyle = 0;
  int left = CW_USEDEFAULT, top = CW_USEDEFAULT;
  int width = CW_USEDEFAULT, height = CW_USEDEFAULT;
  HWND owner = nullptr;
  HICON classIcon = nullptr;
  int backgroundColour = COLOR_BTNFACE;  // a COLOR_ index
};

class WindowBase {
 public:
  explicit WindowBase(ErrorReport& report) : report_(report) {}
  virtual ~WindowBase();
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  HWND Handle() const { return hwnd_.Get(); }

 protected:
  // Registers the class on first use and creates the window; throws
  // PlatformError when the system refuses.
  void CreateWindowFrom(const WindowOptions& options);
  // Stops routing messages to the handler. A derived window calls this first
  // in its destructor, so that messages sent while its parts are torn down
  // (focus changes, children going away) no longer reach half-destroyed
  // members; they go to the default procedure instead.
  void DetachHandler() { detached_ = true; }

  // The window's messages. Returns the message's result; the default passes
  // it to DefWindowProc.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_.Get(), message, wParam, lParam);
  }

  ErrorReport& Report() { return report_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  ErrorReport& report_;
  UniqueHwnd hwnd_;
  bool detached_ = false;
};

}  // namespace kolvareno
