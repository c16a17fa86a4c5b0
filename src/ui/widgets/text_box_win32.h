// A read-only multi-line box whose whole text is replaced at once (the help
// window's MmHelp). Long lines wrap at the box's width; the vertical scroll
// bar shows when the text is longer than the box.
#pragma once

#include <string>

#include "ui/widgets/read_only_box_win32.h"

namespace kolvareno {

class Win32TextBox : public Win32ReadOnlyBox {
 public:
  explicit Win32TextBox(ControlOptions options);

  // `text` with its lines ending in CR LF.
  void SetText(const std::string& text);
};

}  // namespace kolvareno
