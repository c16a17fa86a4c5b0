// Where a top-level window goes on the screen.
#pragma once

namespace kolvareno {

struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ScreenRect& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
};

// `window` moved just enough to lie wholly within `area`; unmoved when it
// already does. A window larger than the area keeps the area's top-left
// corner, so that its caption stays reachable.
ScreenRect FitIntoArea(const ScreenRect& window, const ScreenRect& area);

}  // namespace kolvareno
