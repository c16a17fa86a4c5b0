// Fuzzes the encoding classifier: the same file fed in blocks of any size
// reads as it does whole, and the report keeps the promises the encoding
// guard relies on. Besides the sanitizers, a broken promise aborts.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "launch/text_encoding.h"

namespace {

using namespace kolvareno;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::uint64_t Occurrences(std::string_view text, std::string_view pattern) {
  std::uint64_t count = 0;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + pattern.size()))
    ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the block size; the rest is the file.
  const std::size_t block = 1 + data[0] % 64;
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

  const EncodingReport whole = ClassifyText(file);
  EncodingClassifier blockWise;
  for (std::size_t at = 0; at < file.size(); at += block)
    blockWise.Add(file.data() + at, std::min(block, file.size() - at));
  const EncodingReport inBlocks = blockWise.Result();
  Check(inBlocks.encoding == whole.encoding);
  Check(inBlocks.replacementCharacters == whole.replacementCharacters);

  Check(whole.replacementCharacters == Occurrences(file, "\xEF\xBF\xBD"));
  const bool marked16 = file.substr(0, 2) == "\xFF\xFE" || file.substr(0, 2) == "\xFE\xFF";
  const bool marked8 = file.substr(0, 3) == "\xEF\xBB\xBF";
  Check((whole.encoding == TextEncoding::Utf16) == marked16);
  if (marked8) Check(whole.encoding == TextEncoding::Utf8);
  const bool onlyAscii = std::all_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  Check((whole.encoding == TextEncoding::Ascii) == onlyAscii);
  return 0;
}
