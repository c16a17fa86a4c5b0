#include <gtest/gtest.h>

#include "ui/widgets/design_scale.h"
#include "ui/widgets/placement.h"

namespace kolvareno {
namespace {

TEST(ScaleDesignLength, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
  struct Case {
    int design, dpi, pixels;
  };
  const Case cases[] = {
      {25, 96, 25},  {25, 144, 38},  // 37.5
      {21, 120, 26},                  // 26.25
      {89, 120, 111},                 // 111.25
      {97, 144, 146},                 // 145.5
      {1, 144, 2},   {1, 120, 1},   {0, 192, 0},   {489, 192, 978},
      {-3, 144, -5},                  // -4.5: a negative place rounds as a positive one
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleDesignLength(c.design, c.dpi), c.pixels) << c.design << " at " << c.dpi;
}

// The gaps that the anchors keep are measured at the new scale against the
// scaled client area, as at the window's creation, so that a window moved
// onto a monitor of another scale lays out as one opened there.
TEST(ScalePlace, ScalesThePlaceAndMeasuresTheGapsAtTheNewScale) {
  struct Case {
    const char* what;
    Placement design;
    ClientSize client;
    int dpi;
    Placement place;
    int rightGap, bottomGap;
  };
  const Case cases[] = {
      {"unscaled", {112, 40, 273, 21, Anchor::Widen}, {489, 353}, 96, {112, 40, 273, 21, Anchor::Widen}, 104, 292},
      {"150 %", {112, 40, 273, 21, Anchor::Widen}, {489, 353}, 144, {168, 60, 410, 32, Anchor::Widen}, 156, 438},
      {"125 %, rounded", {8, 315, 89, 25, Anchor::FollowBottom}, {489, 353}, 120,
       {10, 394, 111, 31, Anchor::FollowBottom}, 490, 16},
      // 3 + 3 design pixels to the edge: each rounds up at 150 %, the
      // client's 6 does not; the gap is measured (-1), not scaled (5).
      {"ends at the edge", {3, 3, 3, 3, Anchor::Grow}, {6, 6}, 144, {5, 5, 5, 5, Anchor::Grow}, -1, -1},
      {"200 %", {392, 315, 85, 25, Anchor::FollowRight}, {489, 353}, 192,
       {784, 630, 170, 50, Anchor::FollowRight}, 24, 26},
  };
  for (const Case& c : cases) {
    const ScaledPlace scaled = ScalePlace(c.design, c.client, c.dpi);
    EXPECT_EQ(scaled.place.left, c.place.left) << c.what;
    EXPECT_EQ(scaled.place.top, c.place.top) << c.what;
    EXPECT_EQ(scaled.place.width, c.place.width) << c.what;
    EXPECT_EQ(scaled.place.height, c.place.height) << c.what;
    EXPECT_EQ(scaled.place.anchor, c.place.anchor) << c.what;
    EXPECT_EQ(scaled.rightGap, c.rightGap) << c.what;
    EXPECT_EQ(scaled.bottomGap, c.bottomGap) << c.what;
  }
}

TEST(FontHeightForPoints, IsTheNegativeCharacterHeightAtTheScale) {
  EXPECT_EQ(FontHeightForPoints(8, 96), -11);   // 10.67
  EXPECT_EQ(FontHeightForPoints(8, 120), -13);  // 13.33
  EXPECT_EQ(FontHeightForPoints(8, 144), -16);
  EXPECT_EQ(FontHeightForPoints(10, 144), -20);
  EXPECT_EQ(FontHeightForPoints(8, 192), -21);  // 21.33
}

}  // namespace
}  // namespace kolvareno
