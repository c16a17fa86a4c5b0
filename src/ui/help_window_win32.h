// The help window FmHelp: created hidden, owned by the application window,
// shown beside the main window without blocking it. Closing it only hides it.
#pragma once

#include "ui/help_window.h"
#include "ui/window_base_win32.h"

namespace kolvareno {

class Win32HelpWindow : public WindowBase, public HelpWindow {
 public:
  explicit Win32HelpWindow(ErrorReport& report) : WindowBase(report) {}
  ~Win32HelpWindow() override;

  // Creates the window, hidden, owned by `owner`.
  void Create(HWND owner);

  // HelpWindow.
  void Show() override;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace kolvareno
