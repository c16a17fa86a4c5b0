#include "ui/pictures/picture_scaling.h"

#include <algorithm>

namespace kolvareno {

namespace {

// How much of source cell `s` (in units where one source cell is `target`
// long) lies within target cell `t` (one target cell is `source` long).
std::uint64_t Overlap(int s, int t, int source, int target) {
  const std::int64_t from = std::max<std::int64_t>(std::int64_t{s} * target, std::int64_t{t} * source);
  const std::int64_t to = std::min<std::int64_t>(std::int64_t{s + 1} * target, std::int64_t{t + 1} * source);
  return to > from ? static_cast<std::uint64_t>(to - from) : 0;
}

}  // namespace

std::vector<std::uint32_t> ScaleOntoBackground(const Picture& source, int width, int height,
                                               std::uint32_t background) {
  std::vector<std::uint32_t> out;
  const int sw = source.width, sh = source.height;
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0 ||
      source.pixels.size() != static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh)) {
    return out;
  }
  out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // All weights of one target pixel add up to this.
  const std::uint64_t whole = static_cast<std::uint64_t>(sw) * static_cast<std::uint64_t>(sh);
  const std::uint32_t backgroundChannel[3] = {(background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF};
  for (int ty = 0; ty < height; ++ty) {
    const int syFirst = static_cast<int>(std::int64_t{ty} * sh / height);
    const int syLast = static_cast<int>((std::int64_t{ty + 1} * sh - 1) / height);
    for (int tx = 0; tx < width; ++tx) {
      const int sxFirst = static_cast<int>(std::int64_t{tx} * sw / width);
      const int sxLast = static_cast<int>((std::int64_t{tx + 1} * sw - 1) / width);
      // Colours weighted by coverage and alpha, and the alpha itself.
      std::uint64_t sum[3] = {0, 0, 0};
      std::uint64_t alphaSum = 0;
      for (int sy = syFirst; sy <= syLast; ++sy) {
        const std::uint64_t wy = Overlap(sy, ty, sh, height);
        for (int sx = sxFirst; sx <= sxLast; ++sx) {
          const std::uint64_t weight = wy * Overlap(sx, tx, sw, width);
          const std::uint32_t pixel = source.pixels[static_cast<std::size_t>(sy) * sw + sx];
          const std::uint64_t alpha = pixel >> 24;
          alphaSum += weight * alpha;
          for (int c = 0; c < 3; ++c) sum[c] += weight * alpha * ((pixel >> (16 - 8 * c)) & 0xFF);
        }
      }
      // Whatever the picture leaves uncovered shows the background.
      const std::uint64_t full = whole * 255;
      std::uint32_t result = 0;
      for (int c = 0; c < 3; ++c) {
        const std::uint64_t value = (sum[c] + backgroundChannel[c] * (full - alphaSum) + full / 2) / full;
        result |= static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 255)) << (16 - 8 * c);
      }
      out[static_cast<std::size_t>(ty) * width + tx] = result;
    }
  }
  return out;
}

}  // namespace kolvareno
