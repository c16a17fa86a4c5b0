// Fuzzes the encoding classifier against a reference that decides from the
// whole file at once, by the same rules written the plain way: code points
// decoded and checked one after another, UTF-16 units looked at with the
// file in view. The classifier is fed the file in blocks of changing sizes,
// so that every split is tried over time, and about half the files are
// shaped like UTF-16 without a mark, where its rules are near their edges.
// Besides the sanitizers, a disagreement aborts.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "launch/text_encoding.h"

namespace {

using namespace kolvareno;

unsigned char Byte(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

std::vector<std::uint32_t> Units(std::string_view file, bool bigEndian) {
  std::vector<std::uint32_t> units;
  for (std::size_t at = 0; at + 1 < file.size(); at += 2) {
    const unsigned char first = Byte(file, at), second = Byte(file, at + 1);
    units.push_back(bigEndian ? first * 256u + second : second * 256u + first);
  }
  return units;
}

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// UTF-16 text without a mark in that byte order.
bool IsUnmarkedUtf16(std::string_view file, bool bigEndian) {
  if (file.empty() || file.size() % 2 != 0) return false;
  const std::vector<std::uint32_t> units = Units(file, bigEndian);
  std::size_t withZeroHighByte = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    if (IsHighSurrogate(unit)) {
      if (i + 1 == units.size() || !IsLowSurrogate(units[i + 1])) return false;
      ++i;  // the pair: two units with a high byte
      continue;
    }
    if (IsLowSurrogate(unit) || unit == 0xFFFE || unit == 0xFFFF) return false;
    const bool allowedControl = unit == 0x09 || unit == 0x0A || unit == 0x0C || unit == 0x0D;
    if (unit < 0x20 && !allowedControl) return false;
    if (unit < 0x100) ++withZeroHighByte;
  }
  return withZeroHighByte * 4 >= units.size() * 3;
}

std::uint64_t Utf16Replacements(std::string_view file, bool bigEndian) {
  const std::vector<std::uint32_t> units = Units(file, bigEndian);
  return static_cast<std::uint64_t>(std::count(units.begin(), units.end(), 0xFFFDu));
}

std::uint64_t Occurrences(std::string_view text, std::string_view pattern) {
  std::uint64_t count = 0;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + pattern.size()))
    ++count;
  return count;
}

// Well-formed UTF-8: each sequence decoded to its code point, which must
// need exactly that many bytes and be a scalar value.
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char lead = Byte(text, at);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      length = 1, point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, point = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, point = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, point = lead & 0x07u;
    } else {
      return false;
    }
    if (at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
      const unsigned char next = Byte(text, at + i);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3Fu);
    }
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) return false;
    at += length;
  }
  return true;
}

EncodingReport Reference(std::string_view file) {
  const std::string_view head2 = file.substr(0, 2);
  bool utf16 = false, bigEndian = false;
  if (head2 == "\xFF\xFE" || head2 == "\xFE\xFF") {
    utf16 = true;
    bigEndian = head2 == "\xFE\xFF";
  } else if (file.substr(0, 3) != "\xEF\xBB\xBF") {
    const bool little = IsUnmarkedUtf16(file, false), big = IsUnmarkedUtf16(file, true);
    FUZZ_CHECK(!(little && big));
    utf16 = little || big;
    bigEndian = big;
  }
  if (utf16) return {TextEncoding::Utf16, Utf16Replacements(file, bigEndian)};

  EncodingReport report;
  report.replacementCharacters = Occurrences(file, "\xEF\xBF\xBD");
  const bool onlyAscii = std::all_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (file.substr(0, 3) == "\xEF\xBB\xBF")
    report.encoding = TextEncoding::Utf8;
  else if (onlyAscii)
    report.encoding = TextEncoding::Ascii;
  else
    report.encoding = IsWellFormedUtf8(file) ? TextEncoding::Utf8 : TextEncoding::Ansi;
  return report;
}

// The file for an input. Half the inputs are the file as they are. The
// other half are widened to UTF-16 without a mark, little- or big-endian,
// since random bytes are seldom near enough to text for its rules to
// matter: each byte is the code unit of its value, and the escapes bring in
// what text rarely holds, at the fuzzer's choice:
//   F0 hh ll  the unit hhll, whatever it is
//   F1 ll     the high surrogate D8ll
//   F2 ll     the low surrogate DCll
//   F3        U+FFFD
// The C0 controls come only by F0: a byte below 0x20 other than tab, LF,
// FF and CR is taken as that byte plus 0x40, a letter.
std::string FileFor(std::string_view input, int shape) {
  if (shape < 2) return std::string(input);
  const bool bigEndian = shape == 3;
  std::string file;
  const auto next = [&](std::size_t& at) { return ++at < input.size() ? Byte(input, at) : 0u; };
  for (std::size_t at = 0; at < input.size(); ++at) {
    const unsigned char byte = Byte(input, at);
    std::uint32_t unit = byte;
    if (byte == 0xF0) {
      unit = next(at) << 8;
      unit |= next(at);
    } else if (byte == 0xF1) {
      unit = 0xD800 | next(at);
    } else if (byte == 0xF2) {
      unit = 0xDC00 | next(at);
    } else if (byte == 0xF3) {
      unit = 0xFFFD;
    } else if (byte < 0x20 && byte != 0x09 && byte != 0x0A && byte != 0x0C && byte != 0x0D) {
      unit = byte + 0x40u;
    }
    file += static_cast<char>(bigEndian ? unit >> 8 : unit & 0xFF);
    file += static_cast<char>(bigEndian ? unit & 0xFF : unit >> 8);
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte seeds the block sizes and chooses the file's shape; the
  // rest makes the file.
  std::uint32_t state = 0x9E3779B9u ^ data[0];
  const std::string bytes = FileFor(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), data[0] >> 6);
  const std::string_view file = bytes;

  EncodingClassifier blockWise;
  blockWise.Add(file.data(), 0);
  for (std::size_t at = 0; at < file.size();) {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    const std::size_t block = std::min<std::size_t>(1 + state % 64, file.size() - at);
    blockWise.Add(file.data() + at, block);
    at += block;
  }
  const EncodingReport inBlocks = blockWise.Result();
  const EncodingReport whole = ClassifyText(file);
  const EncodingReport expected = Reference(file);
  FUZZ_CHECK(whole.encoding == expected.encoding);
  FUZZ_CHECK(whole.replacementCharacters == expected.replacementCharacters);
  FUZZ_CHECK(inBlocks.encoding == expected.encoding);
  FUZZ_CHECK(inBlocks.replacementCharacters == expected.replacementCharacters);
  return 0;
}
