// The help window, as the main window calls it.
#pragma once

namespace kolvareno {

class HelpWindow {
 public:
  virtual ~HelpWindow() = default;
  // Shows the window without blocking the main window and brings it to the
  // front; loads the help text when the window was hidden.
  virtual void Show() = 0;
};

}  // namespace kolvareno
