/*
 * Checks UnpackPicture on bytes written by hand and on the output of Pack. A form holds width and
 * height, low byte first, a palette count, the palette, then runs of a palette index and a length.
 * Pack and UnpackPicture must undo each other, so a picture sent through both comes back equal.
 * The rejection tests cut or alter a form that unpacks, or build one with a single fault, so that
 * a refusal points to that fault.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/pictures/packed_picture.h"

namespace kolvareno {
namespace {

using Bytes = std::vector<unsigned char>;

// Each call gets a heap copy of exactly `size` bytes, so that the address
// sanitizer reports any read past them.
std::optional<Picture> Unpack(const Bytes& bytes, std::size_t size) {
  const Bytes exact(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  return UnpackPicture(exact.data(), exact.size());
}
std::optional<Picture> Unpack(const Bytes& bytes) { return Unpack(bytes, bytes.size()); }

// Writes seven bits to a byte, lowest first, with 0x80 set on each byte but the last. A run of 400
// pixels gives 399 (0x18F), which goes out as 0x8F 0x03.
void PutLength(Bytes& out, std::uint32_t lengthLessOne) {
  while (lengthLessOne >= 0x80) {
    out.push_back(static_cast<unsigned char>(0x80 | (lengthLessOne & 0x7F)));
    lengthLessOne >>= 7;
  }
  out.push_back(static_cast<unsigned char>(lengthLessOne));
}

// Packs a picture as res/pack_picture.py does, with the palette given.
Bytes Pack(const Picture& picture, const std::vector<std::uint32_t>& palette) {
  // The palette count has one byte, so 255 colours is the most it can state.
  Bytes out{static_cast<unsigned char>(picture.width), static_cast<unsigned char>(picture.width >> 8),
            static_cast<unsigned char>(picture.height), static_cast<unsigned char>(picture.height >> 8),
            static_cast<unsigned char>(palette.size())};
  for (std::uint32_t colour : palette)
    for (int shift : {0, 8, 16, 24}) out.push_back(static_cast<unsigned char>(colour >> shift));
  for (std::size_t start = 0; start < picture.pixels.size();) {
    std::size_t end = start + 1;
    while (end < picture.pixels.size() && picture.pixels[end] == picture.pixels[start]) ++end;
    // The search has no end check, so the palette must hold every colour in the picture.
    std::size_t index = 0;
    while (palette[index] != picture.pixels[start]) ++index;
    out.push_back(static_cast<unsigned char>(index));
    // A run has at least one pixel, so one less is stored and a zero byte means a single pixel.
    PutLength(out, static_cast<std::uint32_t>(end - start - 1));
    start = end;
  }
  return out;
}

// 3 x 2: a transparent run into the second row, then two colours.
const Bytes kSmall = {3,    0,    2,    0,    3,                     // 3 x 2, three colours
                      0,    0,    0,    0,    0x10, 0x20, 0x30, 0x80,  // clear; 0x80302010
                      0xFF, 0xFF, 0xFF, 0xFF,                        // opaque white
                      0,    3,    1,    0,    2,    0};

TEST(PackedPicture, ReadsTheDocumentedFormRowsFromTheTop) {
  const std::optional<Picture> picture = Unpack(kSmall);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_EQ(picture->pixels, (std::vector<std::uint32_t>{0, 0, 0, 0, 0x80302010, 0xFFFFFFFF}));
}

TEST(PackedPicture, GivesBackWhatWasPackedWithLongRunsAndAFullPalette) {
  // 255 colours, single pixels beside runs longer than one and two length
  // bytes hold, and runs that cross rows.
  Picture picture{300, 200, {}};
  std::vector<std::uint32_t> palette;
  // The factor is odd, so the 255 colours stay distinct even where the product wraps, and
  // neighbouring runs never merge.
  for (std::uint32_t i = 0; i < 255; ++i) palette.push_back(i * 0x01030507u);
  for (int i = 0; picture.pixels.size() < 300u * 200u; ++i) {
    // Stored as 0, 129 and 19999, these take one, two and three length bytes. The ninth run is cut
    // to 19607 pixels to end at 60000.
    const std::size_t run = i % 3 == 0 ? 1 : i % 3 == 1 ? 130 : 20000;
    for (std::size_t n = 0; n < run && picture.pixels.size() < 300u * 200u; ++n)
      picture.pixels.push_back(palette[static_cast<std::size_t>(i) % palette.size()]);
  }
  const std::optional<Picture> back = Unpack(Pack(picture, palette));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, picture.width);
  EXPECT_EQ(back->height, picture.height);
  EXPECT_EQ(back->pixels, picture.pixels);
}

TEST(PackedPicture, RejectsEveryCutShortForm) {
  const Bytes whole = Pack({200, 2, std::vector<std::uint32_t>(400, 7)}, {7});  // a two-byte length
  ASSERT_TRUE(Unpack(whole));
  // With only the last byte gone, the length ends on 0x8F, which still announces another byte.
  for (std::size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(Unpack(whole, size)) << size << " bytes";
  for (std::size_t size = 0; size < kSmall.size(); ++size) EXPECT_FALSE(Unpack(kSmall, size)) << size << " bytes";
  EXPECT_FALSE(UnpackPicture(nullptr, 0));
}

TEST(PackedPicture, RejectsDamagedForms) {
  const auto changed = [](std::size_t at, unsigned char value) {
    Bytes bytes = kSmall;
    bytes[at] = value;
    return bytes;
  };
  const auto appended = [](Bytes tail) {
    Bytes bytes = kSmall;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  Bytes tooLarge = {0, 4, 1, 4, 1, 0, 0, 0, 0, 0};  // 1024 x 1025, one colour, one run
  PutLength(tooLarge, 1024 * 1025 - 1);
  Bytes largest = {0, 4, 0, 4, 1, 0, 0, 0, 0, 0};  // 1024 x 1024: still read
  PutLength(largest, 1024 * 1024 - 1);
  // Shows that tooLarge is refused for its extra row and not for its long run.
  ASSERT_TRUE(Unpack(largest));

  // The runs of kSmall hold 4, 1 and 1 pixels, six in all. Byte 22 set to 1 makes them seven, byte
  // 18 set to 2 makes them five. The five-byte length decodes to zero, the one pixel its 1 x 1
  // picture needs, so only its byte count is wrong.
  struct Case {
    const char* what;
    Bytes bytes;
  } const cases[] = {
      {"no width", changed(0, 0)},
      {"no height", changed(2, 0)},
      {"no colours", changed(4, 0)},
      {"an index past the palette", changed(17, 3)},
      {"a last run one pixel past the end", changed(22, 1)},
      {"runs short of the last pixel", changed(18, 2)},
      {"a byte after the last run", appended({0})},
      {"a length of five bytes", {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0}},
      {"more pixels than a picture may have", tooLarge},
  };
  for (const Case& c : cases) EXPECT_FALSE(Unpack(c.bytes)) << c.what;
}

}  // namespace
}  // namespace kolvareno
