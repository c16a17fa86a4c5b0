#include "base/strconv_win32.h"

#include <climits>

#include "base/platform_error.h"
#include "base/strconv.h"

namespace kolvareno {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the wide Win32 calls take UTF-16");

std::wstring WideFromUtf16(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string Utf16FromWide(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// CP_ACP and CP_OEMCP as the code pages they stand for. With "UTF-8 for
// worldwide language support" set (Windows 10 1903 and later) either may
// be 65001, which refuses the flags that every other code page needs here.
UINT ActualCodePage(UINT codePage) {
  if (codePage == CP_ACP) return GetACP();
  if (codePage == CP_OEMCP) return GetOEMCP();
  return codePage;
}

[[noreturn]] void ThrowNoConversion(UINT codePage) {
  throw PlatformError("Text in Codepage " + std::to_string(codePage) + " nicht lesbar");
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) { return WideFromUtf16(Utf16FromUtf8(utf8)); }

std::optional<std::wstring> StrictWideFromUtf8(std::string_view utf8) {
  const std::optional<std::u16string> utf16 = StrictUtf16FromUtf8(utf8);
  if (!utf16) return std::nullopt;
  return WideFromUtf16(*utf16);
}

std::string Utf8FromWide(std::wstring_view wide) { return Utf8FromUtf16(Utf16FromWide(wide)); }

std::optional<std::string> StrictUtf8FromWide(std::wstring_view wide) {
  return StrictUtf8FromUtf16(Utf16FromWide(wide));
}

std::optional<std::string> CodePageFromUtf8(std::string_view utf8, UINT codePage) {
  codePage = ActualCodePage(codePage);
  const std::optional<std::wstring> wide = StrictWideFromUtf8(utf8);
  if (!wide) return std::nullopt;
  // Well-formed UTF-8 already is the text in code page 65001, which Windows
  // would not convert with the flags below.
  if (codePage == CP_UTF8) return std::string(utf8);
  // The system refuses to convert an empty text.
  if (wide->empty()) return std::string();
  if (wide->size() > INT_MAX) return std::nullopt;
  const int units = static_cast<int>(wide->size());
  // WC_NO_BEST_FIT_CHARS takes only the letters that come back as
  // themselves; every other one becomes the default character, and the
  // flag it sets is the one sign of it, since the text may hold a "?" of
  // its own.
  const int length =
      WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide->data(), units, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  BOOL usedDefault = FALSE;
  if (WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide->data(), units, &bytes[0], length, nullptr,
                          &usedDefault) != length ||
      usedDefault)
    return std::nullopt;
  return bytes;
}

std::string Utf8FromCodePage(std::string_view bytes, UINT codePage) {
  codePage = ActualCodePage(codePage);
  // The core's count of U+FFFD, whatever this Windows version's own UTF-8
  // reader gives for ill-formed bytes.
  if (codePage == CP_UTF8) return Utf8FromUtf16(Utf16FromUtf8(bytes));
  if (bytes.empty()) return std::string();
  if (bytes.size() > INT_MAX) ThrowNoConversion(codePage);
  const int count = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), count, nullptr, 0);
  if (length <= 0) ThrowNoConversion(codePage);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(codePage, 0, bytes.data(), count, &wide[0], length) != length)
    ThrowNoConversion(codePage);
  // Lossy, so that the core gets well-formed UTF-8 whatever stand-ins the
  // system chose.
  return Utf8FromWide(wide);
}

}  // namespace kolvareno
