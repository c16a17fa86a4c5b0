#include "launch/text_encoding.h"

namespace kolvareno {

const char* TextEncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Ascii: return "ASCII";
    case TextEncoding::Ansi: return "ANSI";
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf16: return "UTF-16";
  }
  return "ANSI";
}

void EncodingClassifier::Add(const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) AddByte(static_cast<unsigned char>(bytes[i]));
}

void EncodingClassifier::AddByte(unsigned char byte) {
  if (headLength_ < sizeof head_) head_[headLength_++] = byte;
  if (byte >= 0x80) beyondAscii_ = true;
  CountReplacement(byte);
  if (validUtf8_) CheckUtf8(byte);
  if (oddLength_) {
    littleEndian_.AddUnit(static_cast<std::uint16_t>(byte << 8 | unitFirstByte_));
    bigEndian_.AddUnit(static_cast<std::uint16_t>(unitFirstByte_ << 8 | byte));
  } else {
    unitFirstByte_ = byte;
  }
  oddLength_ = !oddLength_;
}

void EncodingClassifier::Utf16Reading::AddUnit(std::uint16_t unit) {
  ++units;
  if (unit > 0xFF) ++wideUnits;
  if (unit == 0xFFFD) ++replacements;
  const bool high = unit >= 0xD800 && unit <= 0xDBFF;
  const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
  if (highSurrogateOpen) {
    highSurrogateOpen = false;
    if (!low) plausible = false;
    return;
  }
  if (high) {
    highSurrogateOpen = true;
  } else if (low || unit == 0xFFFE || unit == 0xFFFF) {
    plausible = false;
  } else if (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\f' && unit != '\r') {
    plausible = false;  // U+0000 among them
  }
}

bool EncodingClassifier::Utf16Reading::IsText() const {
  // At most one unit in four wide; with at least one unit, that leaves one
  // with a zero high byte, and so a zero byte in the file.
  return plausible && !highSurrogateOpen && units > 0 && wideUnits <= units / 4;
}

void EncodingClassifier::CountReplacement(unsigned char byte) {
  static constexpr unsigned char kReplacement[] = {0xEF, 0xBF, 0xBD};
  if (byte == kReplacement[replacementMatched_]) {
    if (++replacementMatched_ == 3) {
      ++replacements_;
      replacementMatched_ = 0;
    }
  } else {
    // EF occurs only at the start of the pattern, so a mismatch can only
    // begin a new match there.
    replacementMatched_ = byte == kReplacement[0] ? 1 : 0;
  }
}

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates,
// nothing above U+10FFFF. Each lead byte fixes how many continuation bytes
// follow and the range of the first of them; the rest are 80 to BF.
void EncodingClassifier::CheckUtf8(unsigned char byte) {
  if (continuationsDue_ > 0) {
    if (byte < nextLow_ || byte > nextHigh_) {
      validUtf8_ = false;
      return;
    }
    nextLow_ = 0x80;
    nextHigh_ = 0xBF;
    --continuationsDue_;
    return;
  }
  if (byte < 0x80) return;
  if (byte >= 0xC2 && byte <= 0xDF) {
    continuationsDue_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    continuationsDue_ = 2;
    if (byte == 0xE0) nextLow_ = 0xA0;   // below: overlong
    if (byte == 0xED) nextHigh_ = 0x9F;  // above: surrogates
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    continuationsDue_ = 3;
    if (byte == 0xF0) nextLow_ = 0x90;   // below: overlong
    if (byte == 0xF4) nextHigh_ = 0x8F;  // above: past U+10FFFF
  } else {
    validUtf8_ = false;  // a continuation without a lead, C0, C1 (overlong) or F5 and up
  }
}

EncodingReport EncodingClassifier::Result() const {
  EncodingReport report;
  report.replacementCharacters = replacements_;
  const bool littleEndianMark = headLength_ >= 2 && head_[0] == 0xFF && head_[1] == 0xFE;
  const bool bigEndianMark = headLength_ >= 2 && head_[0] == 0xFE && head_[1] == 0xFF;
  const bool utf8Mark = headLength_ >= 3 && head_[0] == 0xEF && head_[1] == 0xBB && head_[2] == 0xBF;
  const Utf16Reading* utf16 = nullptr;
  if (littleEndianMark)
    utf16 = &littleEndian_;
  else if (bigEndianMark)
    utf16 = &bigEndian_;
  else if (!utf8Mark && !oddLength_ && littleEndian_.IsText())
    utf16 = &littleEndian_;
  else if (!utf8Mark && !oddLength_ && bigEndian_.IsText())
    utf16 = &bigEndian_;

  if (utf16) {
    report.encoding = TextEncoding::Utf16;
    report.replacementCharacters = utf16->replacements;
  } else if (utf8Mark) {
    report.encoding = TextEncoding::Utf8;
  } else if (!beyondAscii_) {
    report.encoding = TextEncoding::Ascii;
  } else if (validUtf8_ && continuationsDue_ == 0) {
    // Valid with a byte of 80 and up, and no sequence left open: that byte
    // belonged to a whole multi-byte sequence.
    report.encoding = TextEncoding::Utf8;
  } else {
    report.encoding = TextEncoding::Ansi;
  }
  return report;
}

EncodingReport ClassifyText(std::string_view bytes) {
  EncodingClassifier classifier;
  classifier.Add(bytes.data(), bytes.size());
  return classifier.Result();
}

}  // namespace kolvareno
