// What the read-only multi-line boxes (the job log, the help text) share: a
// multi-line, read-only edit control without a length limit whose Tab moves
// on to the next control as in every other field, and which keeps Enter. A
// multi-line edit keeps Tab for itself, but a read-only box has no use for
// it; Enter would press the window's default button ("Öffnen", the help's
// "OK") where the user only meant to read.
#pragma once

#include <windows.h>

#include "base/widgets.h"
#include "ui/widgets/control_win32.h"

namespace kolvareno {

struct ReadOnlyBoxLook {
  // Long lines wrap at the box's width; otherwise they run on behind a
  // horizontal scroll bar.
  bool wrap = false;
  FieldColour colour = FieldColour::Normal;
};

class Win32ReadOnlyBox : public Control {
 public:
  ~Win32ReadOnlyBox() override;

  HBRUSH OnColour(HDC dc) override;

 protected:
  Win32ReadOnlyBox(ControlOptions options, ReadOnlyBoxLook look);

 private:
  FieldColour colour_;
};

}  // namespace kolvareno
