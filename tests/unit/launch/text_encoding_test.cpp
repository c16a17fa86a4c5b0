/*
 * Checks how a run of bytes is classed as ASCII, ANSI, UTF-8 or UTF-16, with or without a
 * byte-order mark, and how many U+FFFD characters are counted in it. One table gives bytes and
 * expected report; every row goes through ClassifyText in one call and through EncodingClassifier
 * in pieces, and all the reports must agree. A last test asks for a result in the middle of the
 * input and then goes on adding.
 */
#include <gtest/gtest.h>

#include <string>

#include "launch/text_encoding.h"

namespace kolvareno {
namespace {

using std::string_literals::operator""s;

// The text as UTF-16 without a byte-order mark.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    // Splits the unit by value, so the bytes do not depend on the machine's own byte order: the
    // euro sign, U+20AC, gives AC 20 in little-endian and 20 AC in big-endian.
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}
std::string Le(std::u16string_view text) { return Utf16(text, false); }
std::string Be(std::u16string_view text) { return Utf16(text, true); }

struct EncodingCase {
  const char* what;
  // A std::string because many rows contain zero bytes. Such literals need the s suffix, since a
  // plain literal would end at its first zero. Some literals are split, as in "\xDF" "e", because
  // the e would otherwise be read as another hex digit of the escape.
  std::string bytes;
  TextEncoding encoding;
  // Counted apart from the encoding: the bytes EF BF BD F6 are ANSI because of the F6, yet still
  // report one replacement.
  std::uint64_t replacements;
};

// Without a mark, UTF-16 needs an even length, paired surrogates, no U+0000, U+FFFE or U+FFFF, and
// no control such as ESC, though tab, CR, LF and form feed pass. At most a quarter of the units
// may be wide, like the euro sign: one in four passes, one in three does not. A row that fails is
// judged by its bytes: G, U+4142, r, U+4344 has two wide units in four, and as all its bytes are
// below 0x80 it is ASCII. In UTF-16, replacements count by whole units in the file's own byte
// order.
const EncodingCase kCases[] = {
    {"empty file", "", TextEncoding::Ascii, 0},
    {"plain ASCII", "Groesse\r\n", TextEncoding::Ascii, 0},
    {"ANSI umlauts", "Gr\xF6\xDF" "e", TextEncoding::Ansi, 0},
    {"UTF-8 umlauts", "Gr\xC3\xB6\xC3\x9F" "e", TextEncoding::Utf8, 0},
    {"UTF-8 mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8, 0},
    {"UTF-8 mark decides over invalid bytes", "\xEF\xBB\xBFGr\xF6\xDF" "e", TextEncoding::Utf8, 0},
    {"UTF-8 mark cut short", "\xEF\xBB", TextEncoding::Ansi, 0},
    {"UTF-16 little-endian mark", "\xFF\xFEG\0r\0"s, TextEncoding::Utf16, 0},
    {"UTF-16 big-endian mark", "\xFE\xFF\0G\0r"s, TextEncoding::Utf16, 0},
    {"four-byte sequence", "\xF0\x9F\x98\x80", TextEncoding::Utf8, 0},
    {"smallest three-byte", "\xE0\xA0\x80", TextEncoding::Utf8, 0},
    {"last before the surrogates", "\xED\x9F\xBF", TextEncoding::Utf8, 0},
    {"largest code point", "\xF4\x8F\xBF\xBF", TextEncoding::Utf8, 0},
    {"lone C3 at the end", "Gr\xC3", TextEncoding::Ansi, 0},
    {"three-byte sequence cut short", "a\xE2\x82", TextEncoding::Ansi, 0},
    {"lead byte followed by ASCII", "\xC3" "a", TextEncoding::Ansi, 0},
    {"continuation byte without a lead", "a\x80", TextEncoding::Ansi, 0},
    {"overlong two-byte C0", "\xC0\xAF", TextEncoding::Ansi, 0},
    {"overlong two-byte C1", "\xC1\xBF", TextEncoding::Ansi, 0},
    {"overlong three-byte", "\xE0\x80\xAF", TextEncoding::Ansi, 0},
    {"overlong four-byte", "\xF0\x80\x80\xAF", TextEncoding::Ansi, 0},
    {"surrogate", "\xED\xA0\x80", TextEncoding::Ansi, 0},
    {"past U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Ansi, 0},
    {"F5 lead", "\xF5\x80\x80\x80", TextEncoding::Ansi, 0},
    {"valid UTF-8 then an ANSI byte", "\xC3\xA4\xE4", TextEncoding::Ansi, 0},
    {"replacement characters", "Gr\xEF\xBF\xBD\xEF\xBF\xBD" "e", TextEncoding::Utf8, 2},
    {"replacement after a stray EF", "\xEF\xEF\xBF\xBD", TextEncoding::Ansi, 1},
    {"replacement after EF BF", "\xEF\xBF\xEF\xBF\xBD", TextEncoding::Ansi, 1},
    {"replacement bytes in an ANSI file", "\xEF\xBF\xBD\xF6", TextEncoding::Ansi, 1},
    {"UTF-8 replacement bytes in a UTF-16 file", "\xFF\xFE\xEF\xBF\xBD\0"s, TextEncoding::Utf16, 0},
    {"UTF-16 replacement characters, little-endian", "\xFF\xFE" + Le(u"Gr\uFFFD\uFFFDe"), TextEncoding::Utf16, 2},
    {"UTF-16 replacement characters, big-endian", "\xFE\xFF" + Be(u"Gr\uFFFD\uFFFDe"), TextEncoding::Utf16, 2},
    {"the other byte order's FFFD is no replacement", "\xFF\xFE" + Be(u"Gr\uFFFDe"), TextEncoding::Utf16, 0},
    {"FD FF across two units is no replacement", "\xFF\xFE" "a\xFD\xFF\0"s, TextEncoding::Utf16, 0},

    // UTF-16 without a mark.
    {"German text, little-endian", Le(u"Größe der Stücke: 5 €\r\n"), TextEncoding::Utf16, 0},
    {"German text, big-endian", Be(u"Größe der Stücke: 5 €\r\n"), TextEncoding::Utf16, 0},
    {"CR LF, tabs and a form feed", Le(u"Pos\tMenge\r\n1\t5\r\n\f"), TextEncoding::Utf16, 0},
    {"only ASCII letters", Le(u"Gr"), TextEncoding::Utf16, 0},
    {"one letter", Be(u"a"), TextEncoding::Utf16, 0},
    {"one in four units wide", Le(u"€abc"), TextEncoding::Utf16, 0},
    {"a surrogate pair", Le(u"Größe 😀"), TextEncoding::Utf16, 0},
    {"a mark in the middle", Le(u"ab\uFEFFc"), TextEncoding::Utf16, 0},
    {"replacement characters", Le(u"Gr\uFFFD\uFFFDe der St\uFFFDcke"), TextEncoding::Utf16, 3},
    {"replacement characters, big-endian", Be(u"Gr\uFFFD\uFFFDe der St\uFFFDcke"), TextEncoding::Utf16, 3},
    {"UTF-8 replacement bytes inside", Le(u"Gr\uBFEF\u00BDe der Stücke"), TextEncoding::Utf16, 0},
    {"more than one in four units wide", Le(u"€ab"), TextEncoding::Ansi, 0},
    {"odd length", Le(u"Größe") + "!", TextEncoding::Ansi, 0},
    {"odd length, ASCII", Le(u"Gr") + "e", TextEncoding::Ascii, 0},
    {"U+0000", Le(u"Gr") + "\0\0"s + Le(u"e"), TextEncoding::Ascii, 0},
    {"a C0 control", Le(u"Gr\x1B" "e"), TextEncoding::Ascii, 0},
    {"U+FFFE", Le(u"Gr\uFFFEe"), TextEncoding::Ansi, 0},
    {"U+FFFF", Be(u"Gr\uFFFFe"), TextEncoding::Ansi, 0},
    {"a lone high surrogate", Le(u"Größe der Stücke") + "\x00\xD8"s + Le(u"e"), TextEncoding::Ansi, 0},
    {"a high surrogate at the end", Le(u"Größe der Stücke") + "\x3D\xD8", TextEncoding::Ansi, 0},
    {"two high surrogates", Le(u"Größe der Stücke") + "\x3D\xD8\x3D\xD8\x00\xDE", TextEncoding::Ansi, 0},
    {"a lone low surrogate", Be(u"Größe der Stücke") + "\xDC\x00"s, TextEncoding::Ansi, 0},
    {"an ASCII text ending in a zero byte", "abc\0"s, TextEncoding::Ascii, 0},
    {"small numbers, zeros at odd places", "\x01\0\x02\0\x03\0\x10\0"s, TextEncoding::Ascii, 0},
    {"small numbers, zeros at even places", "\0\x01\0\x02\0\x03\0\x10"s, TextEncoding::Ascii, 0},
    {"an executable's head", "MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0"s, TextEncoding::Ansi, 0},
    {"text, then binary", Le(u"Größe der Stücke\r\n") + "\x8F\x3A\x00\x00\x41\x00"s, TextEncoding::Ansi, 0},
    {"every unit a letter, but half of them wide", Le(u"G\u4142r\u4344"), TextEncoding::Ascii, 0},
};

void ExpectReport(const EncodingReport& report, const EncodingCase& c, const std::string& how) {
  // Compares names, not enum values, so a failure prints readable text. The std::string on one
  // side makes it a comparison of content.
  EXPECT_EQ(TextEncodingName(report.encoding), std::string(TextEncodingName(c.encoding))) << c.what << how;
  EXPECT_EQ(report.replacementCharacters, c.replacements) << c.what << how;
}

// Each case as one block, as single bytes, and cut into two blocks at every
// place: a sequence, a mark or a replacement character split across blocks
// reads as the whole does.
TEST(EncodingClassifier, ClassifiesEachCaseHoweverTheBlocksFall) {
  for (const EncodingCase& c : kCases) {
    ExpectReport(ClassifyText(c.bytes), c, "");
    // The empty file gets no Add call at all here, so a fresh classifier must already report ASCII
    // with no replacements.
    EncodingClassifier byteWise;
    for (char byte : c.bytes) byteWise.Add(&byte, 1);
    ExpectReport(byteWise.Result(), c, ", byte by byte");
    // The cut runs from 1 to size - 1, so neither block is empty: three bytes are cut at 1 and at
    // 2, while rows of fewer than two bytes skip the loop.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      // A new classifier for each cut, since one keeps its state between Add calls and would carry
      // over the bytes of the previous cut.
      EncodingClassifier split;
      split.Add(c.bytes.data(), cut);
      split.Add(c.bytes.data() + cut, c.bytes.size() - cut);
      ExpectReport(split.Result(), c, ", cut at " + std::to_string(cut));
    }
  }
}

TEST(EncodingClassifier, ALeadByteAtTheEndOfABlockIsCompletedByTheNext) {
  EncodingClassifier c;
  c.Add("Gr\xC3", 3);
  // Result judges the input as if it ended here, where C3 still lacks its continuation byte. It
  // must not settle the verdict or discard the pending lead byte, or the next Add could not
  // complete it.
  EXPECT_EQ(c.Result().encoding, TextEncoding::Ansi) << "so far the file ends inside a sequence";
  c.Add("\xB6" "e", 2);
  // C3 B6 together are one valid two-byte sequence, so the earlier ANSI answer gives way to UTF-8.
  EXPECT_EQ(c.Result().encoding, TextEncoding::Utf8);
}

}  // namespace
}  // namespace kolvareno
