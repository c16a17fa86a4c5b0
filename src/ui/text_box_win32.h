// A read-only multi-line box whose whole text is replaced at once (the help
// window's MmHelp). Long lines wrap at the box's width; the vertical scroll
// bar shows when the text is longer than the box.
#pragma once

#include <string>

#include "ui/control_win32.h"

namespace kolvareno {

class Win32TextBox : public Control {
 public:
  explicit Win32TextBox(ControlOptions options);
  ~Win32TextBox() override;

  // `text` with its lines ending in CR LF.
  void SetText(const std::string& text);

  HBRUSH OnColour(HDC dc) override;
};

}  // namespace kolvareno
