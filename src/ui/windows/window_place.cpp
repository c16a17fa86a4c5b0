/*
 * Shifts a rectangle into another, one axis at a time, keeping its size.
 */
#include "ui/windows/window_place.h"

namespace kolvareno {

namespace {

int FitAxis(int start, int length, int areaStart, int areaLength) {
  if (start + length > areaStart + areaLength) start = areaStart + areaLength - length;
  // Must come last: length 120 in area 0 to 100 first gives -20, then 0.
  if (start < areaStart) start = areaStart;
  return start;
}

}  // namespace

ScreenRect FitIntoArea(const ScreenRect& window, const ScreenRect& area) {
  ScreenRect fitted = window;
  fitted.left = FitAxis(window.left, window.width, area.left, area.width);
  fitted.top = FitAxis(window.top, window.height, area.top, area.height);
  return fitted;
}

}  // namespace kolvareno
