/*
 * Checks how FitIntoArea moves a window, given as left, top, width and height, into an area while
 * its size stays the same.
 */
#include <gtest/gtest.h>

#include "ui/windows/window_place.h"

namespace kolvareno {
namespace {

TEST(FitIntoArea, MovesAWindowJustEnoughToLieWithinTheArea) {
  struct Case {
    const char* what;
    ScreenRect window, area, fitted;
  };
  const ScreenRect screen{0, 0, 1024, 768};
  // At the right edge 1024 - 411 gives left 613. In the last case 400 - 411 would give -11,
  // outside the area, so the area's own left edge, 0, wins.
  const Case cases[] = {
      {"fits: unmoved", {980, 113, 411, 391}, {0, 0, 1920, 1080}, {980, 113, 411, 391}},
      {"off the right edge", {980, 113, 411, 391}, screen, {613, 113, 411, 391}},
      {"just fits", {613, 377, 411, 391}, screen, {613, 377, 411, 391}},
      {"off the bottom, a task bar below", {100, 500, 411, 391}, {0, 0, 1024, 738}, {100, 347, 411, 391}},
      {"off the top left", {-50, -20, 411, 391}, screen, {0, 0, 411, 391}},
      {"area not at the origin", {980, 113, 411, 391}, {1024, 0, 1280, 1024}, {1024, 113, 411, 391}},
      {"larger than the area: its top left", {980, 113, 411, 391}, {0, 0, 400, 300}, {0, 0, 411, 391}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitIntoArea(c.window, c.area), c.fitted) << c.what;
}

}  // namespace
}  // namespace kolvareno
