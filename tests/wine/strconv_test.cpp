// The conversions at the platform's edge against the system's own code
// pages: a peer gets the bytes of its code page or, where that cannot hold
// a letter, nothing; never a best-fit letter or a "?".
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "base/platform_error.h"
#include "base/strconv.h"
#include "base/strconv_win32.h"

namespace kolvareno {
namespace {

using namespace std::string_view_literals;

TEST(StrconvUnderWine, WideTextsComeBackUnchangedBothWays) {
  struct Case {
    const char* what;
    std::string_view utf8;
    std::wstring_view wide;
  } cases[] = {
      {"empty", ""sv, L""sv},
      {"ASCII", "Kolvareno 1.0"sv, L"Kolvareno 1.0"sv},
      {"umlauts", u8"Größe ä Ö ß"sv, L"Größe ä Ö ß"sv},
      {"letters outside CP1252", u8"Şükrü Łódź ı ř €"sv, L"Şükrü Łódź ı ř €"sv},
      {"U+1F600", "\xF0\x9F\x98\x80"sv, L"\xD83D\xDE00"sv},
      {"embedded NUL", "a\0b"sv, L"a\0b"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
    EXPECT_EQ(StrictWideFromUtf8(c.utf8), std::wstring(c.wide));
    EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);
    EXPECT_EQ(StrictUtf8FromWide(c.wide), std::string(c.utf8));
  }
}

// The same count of U+FFFD as the portable core, whatever the system's own
// converters would give (Wine's reads an encoded surrogate as two).
TEST(StrconvUnderWine, IllFormedTextsGiveReplacementsOrNothing) {
  const std::string_view utf8 = "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64"sv;
  EXPECT_EQ(WideFromUtf8(utf8), L"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd");
  EXPECT_EQ(StrictWideFromUtf8(utf8), std::nullopt);
  const std::wstring_view wide = L"a\xD83D" L"b\xDE00"sv;
  EXPECT_EQ(Utf8FromWide(wide), u8"a\uFFFDb\uFFFD");
  EXPECT_EQ(StrictUtf8FromWide(wide), std::nullopt);
  EXPECT_EQ(Utf8FromCodePage("a\xF0\x9F" "b\xED\xA0\x80"sv, 65001), u8"a\uFFFDb\uFFFD\uFFFD\uFFFD");
}

// Each text the code page holds is read back from its bytes as well, so
// that a letter the code page took for another shows either way.
TEST(StrconvUnderWine, ACodePageGetsTheTextOnlyWhenItHoldsEveryLetter) {
  constexpr std::optional<std::string_view> none;
  struct Case {
    const char* what;
    std::string_view utf8;
    UINT codePage;
    std::optional<std::string_view> bytes;
  } cases[] = {
      {"umlauts in 1252", u8"Größe"sv, 1252, "\x47\x72\xF6\xDF\x65"sv},
      {"umlauts in 1250", u8"Größe"sv, 1250, "\x47\x72\xF6\xDF\x65"sv},
      {"umlauts in 1253, which would best-fit them", u8"Größe"sv, 1253, none},
      {"Turkish and Polish in 1252", u8"Şükrü Łódź"sv, 1252, none},
      {"Turkish and Polish in 1250", u8"Şükrü Łódź"sv, 1250, "\xAA\xFCkr\xFC \xA3\xF3" "d\x9F"sv},
      {"a dotless i in 1250", u8"ı"sv, 1250, none},
      {"a dotless i in 1252", u8"ı"sv, 1252, none},
      {"Czech in 1250", u8"ř"sv, 1250, "\xF8"sv},
      {"Czech in 1252", u8"ř"sv, 1252, none},
      {"the euro in 1252", u8"€"sv, 1252, "\x80"sv},
      {"the euro in 1250", u8"€"sv, 1250, "\x80"sv},
      {"Greek in 1253", u8"Δέλτα"sv, 1253, "\xC4\xDD\xEB\xF4\xE1"sv},
      {"Greek in 1252", u8"Δ"sv, 1252, none},
      {"a question mark of the text's own", "Wirklich?"sv, 1252, "Wirklich?"sv},
      {"embedded NUL", "a\0b"sv, 1252, "a\0b"sv},
      {"empty", ""sv, 1252, ""sv},
      {"U+1F600 in 1252", u8"\U0001F600"sv, 1252, none},
      // Windows refuses the flags that keep the other code pages from
      // best-fitting, and the question whether the default was used, for
      // 65001; Wine takes both.
      {"everything in 65001", u8"Größe Şükrü Łódź ı ř € Δ \U0001F600"sv, 65001,
       u8"Größe Şükrü Łódź ı ř € Δ \U0001F600"sv},
      {"empty in 65001", ""sv, 65001, ""sv},
      {"ill-formed UTF-8 for 1252", "a\xC3"sv, 1252, none},
      {"ill-formed UTF-8 for 65001", "a\xFF"sv, 65001, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CodePageFromUtf8(c.utf8, c.codePage), c.bytes);
    if (c.bytes) {
      EXPECT_EQ(Utf8FromCodePage(*c.bytes, c.codePage), c.utf8);
    }
  }
}

// What a peer hands back is read as well-formed UTF-8 whatever its bytes,
// and every byte goes back to the peer as itself: even those that the code
// page leaves undefined (1253's AA, D2 and FF) read as letters of their own,
// in the private use area, that the code page holds.
TEST(StrconvUnderWine, EveryByteOfACodePageReadsAsWellFormedUtf8) {
  for (UINT codePage : {1250u, 1252u, 1253u}) {
    for (int byte = 0; byte < 256; ++byte) {
      const std::string one(1, static_cast<char>(byte));
      const std::string utf8 = Utf8FromCodePage(one, codePage);
      EXPECT_TRUE(IsValidUtf8(utf8)) << codePage << ": " << byte;
      EXPECT_EQ(CodePageFromUtf8(utf8, codePage), one) << codePage << ": " << byte;
    }
  }
}

TEST(StrconvUnderWine, CpAcpIsTheSystemsAnsiCodePageAndAnUnknownOneConvertsNothing) {
  for (std::string_view text : {u8"Größe"sv, u8"Şükrü"sv}) {
    EXPECT_EQ(CodePageFromUtf8(text), CodePageFromUtf8(text, GetACP()));
    EXPECT_EQ(Utf8FromCodePage(text), Utf8FromCodePage(text, GetACP()));
  }
  EXPECT_EQ(CodePageFromUtf8("a", 12345), std::nullopt);
  EXPECT_THROW(Utf8FromCodePage("a", 12345), PlatformError);
}

}  // namespace
}  // namespace kolvareno
