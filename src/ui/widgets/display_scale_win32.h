// Display scaling. Every position and size in the program's windows is
// designed at 96 pixels per inch (100 %); the program declares itself
// aware of each monitor's scale, so the system does not stretch it and each
// window scales its own design by its monitor's pixels per inch
// (design_scale.h holds the rule).
#pragma once

#include <windows.h>

#include "ui/widgets/design_scale.h"

namespace kolvareno {

// The screen's pixels per inch: 96 at 100 %, 120 at 125 %, 144 at 150 %.
// With per-monitor awareness this is the system's scale, the one of the
// monitor the session started on.
int ScreenDpi();

// The pixels per inch of the monitor `window` is on, where Windows tells
// (Windows 10 1607 and later); the screen's elsewhere.
int WindowDpi(HWND window);

// GetSystemMetrics at `dpi`, where Windows can tell (Windows 10 1607 and
// later); at the system's scale elsewhere, which is then every monitor's.
int SystemMetricForDpi(int index, int dpi);

struct DisplayScale {
  int dpi = 96;
  // A design length (at 96 pixels per inch) in this scale's pixels.
  int operator()(int designPixels) const { return ScaleDesignLength(designPixels, dpi); }
};

// The frame of a top-level window: its styles and whether it has a menu bar.
struct WindowFrame {
  DWORD style;
  DWORD exStyle;
  bool hasMenu;
};

// The outer size of a window with `frame` whose client area is to be
// `designWidth` by `designHeight` at 96 pixels per inch, scaled by `scale`;
// the frame is measured at that scale where Windows can tell.
SIZE ScaledOuterSize(int designWidth, int designHeight, DisplayScale scale, const WindowFrame& frame);

// Answers WM_GETMINMAXINFO with the smallest outer size the user may drag
// the window to.
void SetLeastTrackSize(LPARAM minMaxInfo, SIZE least);

}  // namespace kolvareno
