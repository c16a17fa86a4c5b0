// Modal message boxes owned by the application window; while the program
// is out of sight (minimised, in the tray, behind another program) each is
// topmost and asks for the front.
#pragma once

#include <windows.h>

#include <string>

#include "job/message_boxes.h"

namespace kolvareno {

class Win32MessageBoxes : public MessageBoxes {
 public:
  explicit Win32MessageBoxes(HWND owner) : owner_(owner) {}
  BoxResult Show(const std::string& text, const std::string& caption, BoxButtons buttons,
                 BoxIcon icon) override;

 private:
  HWND owner_;
};

// The general error report's last resort: the bare system box, owned by no
// window and modal for the whole program, with the message as it came.
void ShowBareErrorBox(const std::string& message);

}  // namespace kolvareno
