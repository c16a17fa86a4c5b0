#include "base/strconv.h"

namespace kolvareno {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
// Stands for an ill-formed stretch where a code point would be; no code
// point is this large.
constexpr char32_t kIllFormedStretch = 0xFFFFFFFF;

// The code point that starts at `pos`, with `pos` moved past it. For an
// ill-formed stretch kIllFormedStretch, with `pos` moved past its maximal
// subpart: the bytes that begin a well-formed sequence (Unicode Standard,
// table 3-7) up to the first that cannot continue it, or the one byte that
// begins none. Only the first continuation byte has a narrower range: that
// is what rules out overlong forms, surrogates and code points above
// U+10FFFF.
char32_t NextUtf8CodePoint(std::string_view text, std::size_t& pos) {
  const unsigned char lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int continuations = 0;
  char32_t codePoint = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kIllFormedStretch;
  }
  for (int i = 0; i < continuations; ++i) {
    if (pos == text.size()) return kIllFormedStretch;
    const unsigned char next = static_cast<unsigned char>(text[pos]);
    if (next < low || next > high) return kIllFormedStretch;
    low = 0x80;
    high = 0xBF;
    codePoint = (codePoint << 6) | (next & 0x3F);
    ++pos;
  }
  return codePoint;
}

// As NextUtf8CodePoint for UTF-16: a surrogate pair is one code point, an
// unpaired surrogate one ill-formed stretch of its own.
char32_t NextUtf16CodePoint(std::u16string_view text, std::size_t& pos) {
  const char32_t unit = text[pos++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  if (unit <= 0xDBFF && pos < text.size() && text[pos] >= 0xDC00 && text[pos] <= 0xDFFF) {
    const char32_t trail = text[pos++];
    return 0x10000 + ((unit - 0xD800) << 10) + (trail - 0xDC00);
  }
  return kIllFormedStretch;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
  } else {
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
  }
}

// Both directions in both forms: an ill-formed stretch ends the strict form
// with nullopt and becomes U+FFFD in the lossy one.
template <typename Out, typename In, typename Next, typename Append>
std::optional<Out> Transcode(In text, bool strict, Next next, Append append) {
  Out out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t codePoint = next(text, pos);
    if (codePoint == kIllFormedStretch) {
      if (strict) return std::nullopt;
      codePoint = kReplacementCharacter;
    }
    append(out, codePoint);
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();)
    if (NextUtf8CodePoint(text, pos) == kIllFormedStretch) return false;
  return true;
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
  return *Transcode<std::u16string>(utf8, false, NextUtf8CodePoint, AppendUtf16);
}

std::optional<std::u16string> StrictUtf16FromUtf8(std::string_view utf8) {
  return Transcode<std::u16string>(utf8, true, NextUtf8CodePoint, AppendUtf16);
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  return *Transcode<std::string>(utf16, false, NextUtf16CodePoint, AppendUtf8);
}

std::optional<std::string> StrictUtf8FromUtf16(std::u16string_view utf16) {
  return Transcode<std::string>(utf16, true, NextUtf16CodePoint, AppendUtf8);
}

}  // namespace kolvareno
