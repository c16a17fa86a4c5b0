/*
 * Keeps a field's colour and change handler; a new colour appears when the invalidated control
 * asks for its brush again through OnColour.
 */
#include "ui/widgets/field_control_win32.h"

#include "ui/widgets/field_colours_win32.h"

namespace kolvareno {

void Win32FieldControl::SetColour(FieldColour colour) {
  if (colour_ == colour) return;
  colour_ = colour;
  InvalidateRect(Handle(), nullptr, TRUE);
}

HBRUSH Win32FieldControl::OnColour(HDC dc) { return PaintFieldColour(dc, colour_); }

void Win32FieldControl::Changed() {
  if (onChange_) onChange_();
}

}  // namespace kolvareno
