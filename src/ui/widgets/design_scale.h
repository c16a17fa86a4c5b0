// The rule that turns the windows' design, made at 96 pixels per inch, into
// a display's pixels: the same at a window's creation and when the window
// comes onto a monitor of another scale, so that a window moved there looks
// as one opened there.
#pragma once

#include "ui/widgets/placement.h"

namespace kolvareno {

// A design length in pixels at `dpi`, rounded to the nearest pixel, halves
// away from zero (as Windows' MulDiv rounds).
int ScaleDesignLength(int designPixels, int dpi);

// A control's place at `dpi`, and its distances to the right and bottom
// edges of the designed client area at that scale, which the anchors keep.
struct ScaledPlace {
  Placement place;
  int rightGap = 0, bottomGap = 0;
};
ScaledPlace ScalePlace(const Placement& design, ClientSize designClient, int dpi);

// The height CreateFont takes for a font of `points` at `dpi`: negative, so
// that it is the characters' height without the leading.
int FontHeightForPoints(int points, int dpi);

}  // namespace kolvareno
