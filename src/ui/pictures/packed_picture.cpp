/*
 * Turns a packed byte block into a Picture in one forward pass: sizes, palette, then runs appended
 * until the pixel count is met. The reader holds the only position, so fields must be read in the
 * order they are stored. A short read, a bad index, an overlong run or leftover bytes give nothing
 * back, not a partial picture.
 */
#include "ui/pictures/packed_picture.h"

#include <cstdint>
#include <vector>

namespace kolvareno {
namespace {

// Reads bytes in order; every read says whether there was a byte to read.
class ByteReader {
 public:
  ByteReader(const unsigned char* data, std::size_t size) : at_(data), end_(data + size) {}
  bool AtEnd() const { return at_ == end_; }
  bool Byte(std::uint32_t& value) {
    if (at_ == end_) return false;
    value = *at_++;
    return true;
  }
  bool Word(std::uint32_t& value) {
    std::uint32_t low, high;
    if (!Byte(low) || !Byte(high)) return false;
    value = low | high << 8;
    return true;
  }
  bool Colour(std::uint32_t& value) {
    std::uint32_t blue, green, red, alpha;
    if (!Byte(blue) || !Byte(green) || !Byte(red) || !Byte(alpha)) return false;
    value = alpha << 24 | red << 16 | green << 8 | blue;
    return true;
  }
  // A length of up to 4 bytes of 7 bits each.
  bool Length(std::uint32_t& value) {
    // Bytes 0x85 0x02 give 5 | 2 << 7 = 261. A fourth byte with its top bit still set fails, so a
    // length stays below 2^28.
    value = 0;
    for (int shift = 0; shift < 28; shift += 7) {
      std::uint32_t byte;
      if (!Byte(byte)) return false;
      value |= (byte & 0x7F) << shift;
      if (!(byte & 0x80)) return true;
    }
    return false;
  }

 private:
  const unsigned char* at_;
  const unsigned char* end_;
};

}  // namespace

std::optional<Picture> UnpackPicture(const unsigned char* data, std::size_t size) {
  if (!data) return std::nullopt;
  ByteReader in(data, size);
  std::uint32_t width, height, count;
  if (!in.Word(width) || !in.Word(height) || !in.Byte(count)) return std::nullopt;
  // Two 16-bit sizes multiply to at most 65535 x 65535, which fits even in 32 bits, so the limit
  // is checked against the true area.
  const std::size_t area = std::size_t{width} * height;
  if (area == 0 || area > kMaxPackedPixels || count == 0) return std::nullopt;
  std::vector<std::uint32_t> palette(count);
  for (std::uint32_t& colour : palette)
    if (!in.Colour(colour)) return std::nullopt;
  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.reserve(area);
  while (picture.pixels.size() < area) {
    std::uint32_t index, lengthLessOne;
    if (!in.Byte(index) || index >= count || !in.Length(lengthLessOne)) return std::nullopt;
    // The stored value is one less than the run: with 3 pixels left, 2 fills them exactly and 3 is
    // refused.
    if (lengthLessOne >= area - picture.pixels.size()) return std::nullopt;
    picture.pixels.insert(picture.pixels.end(), std::size_t{lengthLessOne} + 1, palette[index]);
  }
  if (!in.AtEnd()) return std::nullopt;
  return picture;
}

}  // namespace kolvareno
