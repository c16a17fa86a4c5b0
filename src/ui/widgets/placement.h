// Where a control stands in its window as designed at 96 pixels per inch,
// and how it follows the window's edges when the window changes size.
#pragma once

namespace kolvareno {

enum class Anchor {
  TopLeft,       // stays where it is
  Widen,         // keeps its left edge and its distance to the right edge
  FollowRight,   // keeps its size and its distance to the right edge
  Grow,          // widens and keeps its distance to the bottom edge as well
  FollowBottom,  // keeps its size, its left edge and its distance to the bottom edge
  WidenAtBottom, // keeps its height and its distances to the left, right and bottom edges
};

// The anchor's distances are taken from the place and the client size that
// the window was designed with.
struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
  Anchor anchor = Anchor::TopLeft;
};

struct ClientSize {
  int width = 0, height = 0;
};

}  // namespace kolvareno
