#include "ui/platform/clock_win32.h"
#include "base/date_time_win32.h"

#include <windows.h>

namespace kolvareno {

namespace {

// The first character of a locale item; `fallback` when the item is missing
// or empty (a multi-character separator cannot be held and is cut short).
char LocaleChar(LCTYPE item, char fallback) {
  char buffer[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, sizeof buffer) <= 1) return fallback;
  return buffer[0];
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
