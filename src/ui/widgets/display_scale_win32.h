// Display scaling. Every position and size in the program's windows is
// designed at 96 pixels per inch (100 %); the program declares itself
// DPI-aware, so the system does not stretch it and each window scales its
// own design by the screen's pixels per inch.
#pragma once

#include <windows.h>

namespace kolvareno {

// The screen's pixels per inch: 96 at 100 %, 120 at 125 %, 144 at 150 %.
int ScreenDpi();

struct DisplayScale {
  int dpi = 96;
  // A design length (at 96 pixels per inch) in this scale's pixels.
  int operator()(int designPixels) const { return MulDiv(designPixels, dpi, 96); }
};

// The frame of a top-level window: its styles and whether it has a menu bar.
struct WindowFrame {
  DWORD style;
  DWORD exStyle;
  bool hasMenu;
};

// The outer size of a window with `frame` whose client area is to be
// `designWidth` by `designHeight` at 96 pixels per inch, scaled by `scale`.
SIZE ScaledOuterSize(int designWidth, int designHeight, DisplayScale scale, const WindowFrame& frame);

// Answers WM_GETMINMAXINFO with the smallest outer size the user may drag
// the window to.
void SetLeastTrackSize(LPARAM minMaxInfo, SIZE least);

}  // namespace kolvareno
