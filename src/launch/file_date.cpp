#include "launch/file_date.h"

namespace kolvareno {

namespace {

// A file date is kept like a FAT directory entry's: two-second steps, years
// 1980 to 2043. Every clock time within those years has one. The bounds are
// checked on the year alone, before anything is computed from it, since the
// parts may hold any number.
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2043;

bool IsValidClockTime(const DateTimeParts& p) {
  static const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (p.month < 1 || p.month > 12 || p.day < 1) return false;
  const bool leap = (p.year % 4 == 0 && p.year % 100 != 0) || p.year % 400 == 0;
  const int days = kDaysInMonth[p.month - 1] + (p.month == 2 && leap ? 1 : 0);
  return p.day <= days && p.hour >= 0 && p.hour < 24 && p.minute >= 0 && p.minute < 60 &&
         p.second >= 0 && p.second < 60;
}

}  // namespace

TDateTime FileDateFromLocalTime(const DateTimeParts& localTime) {
  if (!IsValidClockTime(localTime) || localTime.year < kFirstYear || localTime.year > kLastYear) return 0;
  DateTimeParts stepped = localTime;
  stepped.second -= stepped.second % 2;
  stepped.millisecond = 0;
  return EncodeDateTime(stepped);
}

}  // namespace kolvareno
