#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/pictures/picture_scaling.h"

namespace kolvareno {
namespace {

constexpr std::uint32_t kBackground = 0x00F0F0F0;
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kClear = 0x00000000;

TEST(ScaleOntoBackground, AveragesTheCoveredPixelsAndShowsTheBackgroundThroughTransparency) {
  struct Case {
    const char* what;
    Picture source;
    int width, height;
    std::vector<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"same size, opaque", {2, 1, {kRed, kBlue}}, 2, 1, {0xFF0000, 0x0000FF}},
      {"half size: the mean of four", {2, 2, {kRed, kBlue, kRed, kBlue}}, 1, 1, {0x800080}},
      {"transparent shows the background", {1, 1, {kClear}}, 1, 1, {kBackground}},
      // A transparent pixel's colour must not darken its neighbours.
      {"half transparent block", {2, 1, {kRed, kClear}}, 1, 1, {0xF87878}},
      {"half alpha", {1, 1, {0x80000000}}, 1, 1, {0x787878}},
      {"double size repeats", {1, 1, {kBlue}}, 2, 2, {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF}},
      // Three source cells into two: the middle one is shared half and half.
      {"three into two", {3, 1, {kRed, kBlue, kBlue}}, 2, 1, {0xAA0055, 0x0000FF}},
      {"no pixels", {0, 0, {}}, 2, 2, {}},
      {"pixels missing", {2, 2, {kRed}}, 1, 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleOntoBackground(c.source, c.width, c.height, kBackground), c.expected) << c.what;
}

TEST(ScaleOntoBackground, KeepsTheMeanColourAtOddScales) {
  // A 194 x 82 picture (the logo drawn at twice its size) into boxes of
  // several display scales: the average brightness stays what it was.
  Picture stripes{194, 82, {}};
  for (int y = 0; y < 82; ++y)
    for (int x = 0; x < 194; ++x) stripes.pixels.push_back(x % 2 ? 0xFFFFFFFF : 0xFF000000);
  for (const auto& size : {std::pair<int, int>{97, 41}, {121, 51}, {146, 62}, {194, 82}}) {
    const std::vector<std::uint32_t> out = ScaleOntoBackground(stripes, size.first, size.second, 0);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(size.first * size.second));
    long long total = 0;
    for (std::uint32_t pixel : out) total += pixel & 0xFF;
    EXPECT_NEAR(static_cast<double>(total) / out.size(), 127.5, 1.0) << size.first;
  }
}

}  // namespace
}  // namespace kolvareno
