/*
 * Checks the conversions between UTF-8 and UTF-16 against three tables of literals: well-formed
 * text, ill-formed UTF-8, and UTF-16 with unpaired surrogates. Each row goes through a lossy
 * conversion, which puts U+FFFD where the input is broken, and through its strict counterpart,
 * which gives nullopt for the whole input instead. On well-formed text the two must agree, in both
 * directions. The tables share no state, so a row added to one leaves the other tests alone.
 */
#include "base/strconv.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kolvareno {
namespace {

using namespace std::string_view_literals;

// The byte forms are spelt out where a slip in the arithmetic would show
// (the boundaries of each sequence length, surrogate pairs); elsewhere the
// compiler's own UTF-8 and UTF-16 are the reference.
TEST(Strconv, WellFormedTextComesBackUnchangedBothWays) {
  // The sv suffix keeps a literal's full length. Without it the "embedded NUL" row would end at
  // its first zero and test one character instead of four.
  struct Case {
    const char* what;
    std::string_view utf8;
    std::u16string_view utf16;
  } cases[] = {
      {"empty", ""sv, u""sv},
      {"ASCII", "Kolvareno 1.0: Wirklich?"sv, u"Kolvareno 1.0: Wirklich?"sv},
      {"umlauts", u8"Größe ä Ö ß"sv, u"Größe ä Ö ß"sv},
      {"letters outside CP1252", u8"Şükrü Łódź ı ř €"sv, u"Şükrü Łódź ı ř €"sv},
      {"U+1F600", "\xF0\x9F\x98\x80"sv, u"\xD83D\xDE00"sv},
      {"embedded NUL", "a\0b\0"sv, u"a\0b\0"sv},
      {"U+FFFD itself", "\xEF\xBF\xBD"sv, u"\xFFFD"sv},
      {"U+007F", "\x7F"sv, u"\x7F"sv},
      {"U+0080", "\xC2\x80"sv, u"\x80"sv},
      {"U+07FF", "\xDF\xBF"sv, u"\x7FF"sv},
      {"U+0800", "\xE0\xA0\x80"sv, u"\x800"sv},
      {"U+D7FF", "\xED\x9F\xBF"sv, u"\xD7FF"sv},
      {"U+E000", "\xEE\x80\x80"sv, u"\xE000"sv},
      {"U+FFFF", "\xEF\xBF\xBF"sv, u"\xFFFF"sv},
      {"U+10000", "\xF0\x90\x80\x80"sv, u"\xD800\xDC00"sv},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF"sv, u"\xDBFF\xDFFF"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(IsValidUtf8(c.utf8));
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
    // Success with nothing to convert differs from failure: the "empty" row must give an empty
    // string here, not nullopt.
    EXPECT_EQ(StrictUtf16FromUtf8(c.utf8), std::u16string(c.utf16));
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
    EXPECT_EQ(StrictUtf8FromUtf16(c.utf16), std::string(c.utf8));
  }
}

// Each maximal subpart is the longest start of a well-formed sequence, or
// a single byte that starts none.
TEST(Strconv, IllFormedUtf8GivesOneReplacementPerMaximalSubpart) {
  // E0 must be followed by A0 to BF, so in E0 80 AF no two bytes belong together and three
  // replacements come out. F0 9F 98 does begin a sequence, so those three bytes give just one, and
  // the x after them survives.
  struct Case {
    const char* what;
    // The break in "a\x80" "b" is needed: \x takes every hex digit that follows, so the b would
    // become part of the number.
    std::string_view bytes;
    std::u16string_view lossy;
  } cases[] = {
      {"a stray continuation byte", "a\x80" "b"sv, u"a\uFFFDb"sv},
      {"two stray continuation bytes", "\x80\xBF"sv, u"\uFFFD\uFFFD"sv},
      {"bytes that begin no sequence", "\xC0\xC1\xF5\xF8\xFE\xFF"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"sv},
      {"an overlong two-byte form", "\xC0\xAF"sv, u"\uFFFD\uFFFD"sv},
      {"an overlong three-byte form", "\xE0\x80\xAF"sv, u"\uFFFD\uFFFD\uFFFD"sv},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"sv},
      {"the surrogate U+D800", "\xED\xA0\x80"sv, u"\uFFFD\uFFFD\uFFFD"sv},
      {"the surrogate U+DFFF", "\xED\xBF\xBF"sv, u"\uFFFD\uFFFD\uFFFD"sv},
      {"U+110000", "\xF4\x90\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"sv},
      {"a lead byte above F4", "\xF5\x80\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"sv},
      {"a two-byte sequence cut short at the end", u8"ä"sv.substr(0, 1), u"\uFFFD"sv},
      {"a three-byte sequence cut short at the end", "a\xE2\x82"sv, u"a\uFFFD"sv},
      {"a four-byte sequence cut short by a letter", "\xF0\x9F\x98" "x"sv, u"\uFFFDx"sv},
      {"a sequence cut short by another", "\xC3\xC3\xA4"sv, u"\uFFFDä"sv},
      {"between well-formed letters", "\xC3\xA4\xFF\xC3\xB6"sv, u"ä\uFFFDö"sv},
      {"the Unicode Standard's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64"sv,
       u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(IsValidUtf8(c.bytes));
    EXPECT_EQ(Utf16FromUtf8(c.bytes), c.lossy);
    // The lossy text alone cannot show that the input was broken, since a genuine U+FFFD converts
    // to the same unit.
    EXPECT_EQ(StrictUtf16FromUtf8(c.bytes), std::nullopt);
  }
}

// A high surrogate without its partner must not swallow the unit after it: in D83D D83D DE00 the
// first is replaced alone and the second still pairs with DE00 to give U+1F600.
TEST(Strconv, UnpairedSurrogatesGiveOneReplacementEach) {
  struct Case {
    const char* what;
    std::u16string_view units;
    std::string_view lossy;
  } cases[] = {
      {"a high one at the end", u"a\xD83D"sv, u8"a\uFFFD"sv},
      {"a high one before a letter", u"\xD83D" u"x"sv, u8"\uFFFDx"sv},
      {"a low one alone", u"\xDE00"sv, u8"\uFFFD"sv},
      {"a low one between letters", u"ä\xDC00ö"sv, u8"ä\uFFFDö"sv},
      {"a pair in the wrong order", u"\xDE00\xD83D"sv, u8"\uFFFD\uFFFD"sv},
      {"two low ones", u"\xDE00\xDE00"sv, u8"\uFFFD\uFFFD"sv},
      {"a high one before a pair", u"\xD83D\xD83D\xDE00"sv, u8"\uFFFD\U0001F600"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8FromUtf16(c.units), c.lossy);
    EXPECT_EQ(StrictUtf8FromUtf16(c.units), std::nullopt);
  }
}

}  // namespace
}  // namespace kolvareno
