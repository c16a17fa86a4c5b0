#include "ui/platform/clock_win32.h"
#include "base/date_time_win32.h"

#include <windows.h>

namespace kolvareno {

namespace {

// The first character of a locale item; `fallback` when the item is missing
// or empty (a multi-character separator cannot be held and is cut short),
// and when it is no ASCII character: the job's texts are UTF-8, where one
// char holds nothing else.
char LocaleChar(LCTYPE item, char fallback) {
  wchar_t buffer[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, static_cast<int>(sizeof buffer / sizeof buffer[0])) <= 1)
    return fallback;
  return buffer[0] < 0x80 ? static_cast<char>(buffer[0]) : fallback;
}

}  // namespace

Win32Clock::Win32Clock()
    : timeSeparator_(LocaleChar(LOCALE_STIME, ':')),
      decimalSeparator_(LocaleChar(LOCALE_SDECIMAL, '.')) {}

TDateTime Win32Clock::Now() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return EncodeDateTime(PartsFromSystemTime(now));
}

std::uint64_t Win32Clock::MonotonicMs() { return GetTickCount64(); }

}  // namespace kolvareno
