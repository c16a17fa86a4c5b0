#include "config/number_text.h"

#include <cstddef>

#include "config/ascii_text.h"

namespace kolvareno {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t SkipBlanks(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

bool SameLetters(const std::string& text, const char* word) { return AsciiLower(text) == word; }

// Up to eight hexadecimal digits from `at` to the end of the text.
std::optional<std::int32_t> ReadHex(const std::string& text, std::size_t at) {
  std::size_t digits = text.size() - at;
  if (digits == 0 || digits > 8) return std::nullopt;
  std::uint32_t pattern = 0;
  for (; at < text.size(); ++at) {
    int value = HexDigitValue(text[at]);
    if (value < 0) return std::nullopt;
    pattern = (pattern << 4) | static_cast<std::uint32_t>(value);
  }
  // The bit pattern as a two's-complement number, without relying on an
  // implementation-defined conversion.
  if (pattern <= 0x7FFFFFFFu) return static_cast<std::int32_t>(pattern);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(pattern) - 0x100000000LL);
}

}  // namespace

std::optional<std::int32_t> ReadWholeNumber(const std::string& text) {
  std::size_t at = SkipBlanks(text);
  if (at < text.size() && text[at] == '$') return ReadHex(text, at + 1);
  if (at < text.size() && (text[at] == 'x' || text[at] == 'X')) return ReadHex(text, at + 1);
  if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X'))
    return ReadHex(text, at + 2);

  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  if (at == text.size()) return std::nullopt;
  // Accumulate the magnitude in 64 bits and stop as soon as it leaves the
  // 32-bit range, so any number of digits is safe.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    if (!IsDigit(text[at])) return std::nullopt;
    magnitude = magnitude * 10 + (text[at] - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<bool> ReadTruthValue(const std::string& text, char decimalSeparator) {
  // Only zero or not zero matters, so the digits are looked at, never
  // converted: no length of number can overflow.
  std::size_t at = SkipBlanks(text);
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  bool anyDigit = false, nonZero = false, separatorSeen = false, number = at < text.size();
  for (; at < text.size() && number; ++at) {
    char c = text[at];
    if (IsDigit(c)) {
      anyDigit = true;
      nonZero = nonZero || c != '0';
    } else if (c == decimalSeparator && !separatorSeen) {
      separatorSeen = true;
    } else {
      number = false;
    }
  }
  if (number && anyDigit) return nonZero;
  if (SameLetters(text, "true")) return true;
  if (SameLetters(text, "false")) return false;
  return std::nullopt;
}

}  // namespace kolvareno
