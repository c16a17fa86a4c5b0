// Scaling a picture with transparency into a box of any size and laying it
// on the box's background, with every target pixel the area-weighted mean of
// the source pixels it covers: a picture drawn at twice the size stays sharp
// at 100 % and at 200 % display scaling, and in between it does not break up
// as a nearest-pixel copy would.
#pragma once

#include <cstdint>
#include <vector>

namespace kolvareno {

// Pixels as 0xAARRGGBB, alpha not premultiplied, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// The picture scaled to `width` x `height` and laid over `background`
// (0x00RRGGBB): opaque pixels as 0x00RRGGBB, rows from the top. Empty when
// either picture has no pixels.
std::vector<std::uint32_t> ScaleOntoBackground(const Picture& source, int width, int height,
                                               std::uint32_t background);

}  // namespace kolvareno
