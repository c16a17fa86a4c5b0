/*
 * Checks the classing of bytes as ASCII, ANSI, UTF-8 or marked UTF-16, along with the count of
 * replacement characters. Each table row is fed to ClassifyText whole and to EncodingClassifier in
 * pieces, and every way must give the row's report. The closing test reads a result halfway and
 * continues with the same classifier.
 */
#include <gtest/gtest.h>

#include <string>

#include "launch/text_encoding.h"

namespace kolvareno {
namespace {

using std::string_literals::operator""s;

struct EncodingCase {
  const char* what;
  // Holds zero bytes too, which is why the UTF-16 literals carry the s suffix: it keeps the full
  // length of the literal.
  std::string bytes;
  TextEncoding encoding;
  std::uint64_t replacements;
};

// A UTF-8 mark settles the matter even when invalid bytes follow, but two of its three bytes are
// no mark, only invalid UTF-8, hence ANSI. The sequence rows sit on the borders of valid UTF-8: ED
// 9F BF is U+D7FF and passes, ED A0 80 would be the surrogate U+D800 and does not; F4 8F BF BF is
// U+10FFFF, and F4 90 80 80 lies one past it.
const EncodingCase kCases[] = {
    {"empty file", "", TextEncoding::Ascii, 0},
    {"plain ASCII", "Groesse\r\n", TextEncoding::Ascii, 0},
    {"UTF-16 without its mark is only ASCII bytes", "G\0r\0"s, TextEncoding::Ascii, 0},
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
    {"replacement bytes in a UTF-16 file", "\xFF\xFE\xEF\xBF\xBD\0"s, TextEncoding::Utf16, 1},
};

void ExpectReport(const EncodingReport& report, const EncodingCase& c, const std::string& how) {
  EXPECT_EQ(TextEncodingName(report.encoding), std::string(TextEncodingName(c.encoding))) << c.what << how;
  // Checked for ANSI rows as well: in EF EF BF BD the first EF spoils the UTF-8, but the three
  // bytes after it still count as one replacement.
  EXPECT_EQ(report.replacementCharacters, c.replacements) << c.what << how;
}

// Each case as one block, as single bytes, and cut into two blocks at every
// place: a sequence, a mark or a replacement character split across blocks
// reads as the whole does.
TEST(EncodingClassifier, ClassifiesEachCaseHoweverTheBlocksFall) {
  for (const EncodingCase& c : kCases) {
    ExpectReport(ClassifyText(c.bytes), c, "");
    EncodingClassifier byteWise;
    // With one byte per block, every sequence and mark has to be carried across calls.
    for (char byte : c.bytes) byteWise.Add(&byte, 1);
    ExpectReport(byteWise.Result(), c, ", byte by byte");
    // Starts at 1 and stops before the size, so both blocks hold at least one byte.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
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
  // An unfinished sequence counts as invalid for now; asking must leave the pending C3 in place
  // for the next block.
  EXPECT_EQ(c.Result().encoding, TextEncoding::Ansi) << "so far the file ends inside a sequence";
  c.Add("\xB6" "e", 2);
  EXPECT_EQ(c.Result().encoding, TextEncoding::Utf8);
}

}  // namespace
}  // namespace kolvareno
