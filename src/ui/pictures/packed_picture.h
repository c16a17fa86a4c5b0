// The program's pictures as it carries them: a palette and runs of its
// colours, which hold a drawn picture of few colours in a thirtieth of the
// space of plain pixels and need nothing from the system to be read.
// res/pack_picture.py writes them. The bytes, in order:
//
//   width, height   2 bytes each, little-endian, neither 0
//   colour count N  1 byte, not 0
//   palette         N colours, 4 bytes each: blue, green, red, alpha
//   runs            until width x height pixels are given, rows from the
//                   top: a palette index (1 byte), then the run's length
//                   less one, 7 bits a byte with the lowest first, the top
//                   bit set on every byte but the last (at most 4 bytes)
//
// Nothing follows the last run. A run may go on into the next row.
#pragma once

#include <cstddef>
#include <optional>

#include "ui/pictures/picture_scaling.h"

namespace kolvareno {

// Pictures larger than this are taken for damaged data, not allocated.
constexpr std::size_t kMaxPackedPixels = std::size_t{1} << 20;

// The picture that `size` bytes at `data` hold; nothing unless they are one
// whole picture in the form above.
std::optional<Picture> UnpackPicture(const unsigned char* data, std::size_t size);

}  // namespace kolvareno
