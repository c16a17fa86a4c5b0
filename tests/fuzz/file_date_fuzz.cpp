// Fuzzes the dates of the file-date fields: the local time a file was
// written at, as the platform reads it, becomes the file's date, and a date
// becomes the text of a field. Checked against a calendar counted the plain
// way, year by year and month by month:
// - a file date is 0 exactly for times that are no clock time or lie
//   outside 1980 to 2043; any other is the day count with the time of day,
//   seconds rounded down to even, and reads back as those parts;
// - file dates sort as their times do;
// - a date made of parts reads back as them;
// - the text of any value, a date or not, is its day, month, two-digit
//   year and time, 30.12.99 00:00:00 for a value too far out to be one.
// Each part of a time is near its bounds or any number at all.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>

#include "base/date_time.h"
#include "fuzz/fuzz_check.h"
#include "launch/file_date.h"

namespace {

using namespace kolvareno;

constexpr std::int64_t kMsPerDay = 86400000;

bool IsLeapYear(std::int64_t year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

int DaysInMonth(std::int64_t year, int month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

int DaysInYear(std::int64_t year) { return IsLeapYear(year) ? 366 : 365; }

bool IsClockTime(const DateTimeParts& p) {
  return p.month >= 1 && p.month <= 12 && p.day >= 1 && p.day <= DaysInMonth(p.year, p.month) && p.hour >= 0 &&
         p.hour < 24 && p.minute >= 0 && p.minute < 60 && p.second >= 0 && p.second < 60;
}

// Days since 30 December 1899, counted through the years and months between.
std::int64_t PlainDayNumber(const DateTimeParts& p) {
  std::int64_t days = 2;  // 1 January 1900
  for (std::int64_t year = 1900; year < p.year; ++year) days += DaysInYear(year);
  for (std::int64_t year = p.year; year < 1900; ++year) days -= DaysInYear(year);
  for (int month = 1; month < p.month; ++month) days += DaysInMonth(p.year, month);
  return days + p.day - 1;
}

// The parts of a day number and a time of day in milliseconds, counted the
// other way.
DateTimeParts PlainParts(std::int64_t days, std::int64_t ms) {
  DateTimeParts p;
  p.year = 1900;
  p.month = 1;
  std::int64_t left = days - 2;  // days after 1 January 1900
  while (left < 0) left += DaysInYear(--p.year);
  while (left >= DaysInYear(p.year)) left -= DaysInYear(p.year++);
  while (left >= DaysInMonth(p.year, p.month)) left -= DaysInMonth(p.year, p.month++);
  p.day = static_cast<int>(left) + 1;
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

auto Key(const DateTimeParts& p) {
  return std::make_tuple(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
}

std::string PlainText(const DateTimeParts& p, char separator) {
  char text[64];
  const int year = ((p.year % 100) + 100) % 100;
  std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d:%02d", p.day, p.month, year, p.hour, p.minute, p.second);
  std::string shown = text;
  // The separator may be any byte, a zero one too, which printf would
  // take for the text's end.
  for (char& c : shown)
    if (c == ':') c = separator;
  return shown;
}

// Each part near its bounds, or any number at all.
int ConsumePart(FuzzedDataProvider& in, int lowest, int highest) {
  return in.ConsumeBool() ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(lowest - 1, highest + 1);
}

DateTimeParts ConsumeLocalTime(FuzzedDataProvider& in) {
  DateTimeParts p;
  p.year = ConsumePart(in, 1977, 2046);
  p.month = ConsumePart(in, 1, 12);
  p.day = ConsumePart(in, 1, 31);
  p.hour = ConsumePart(in, 0, 23);
  p.minute = ConsumePart(in, 0, 59);
  p.second = ConsumePart(in, 0, 59);
  p.millisecond = ConsumePart(in, 0, 999);
  return p;
}

// The file date of a local time, or nothing where there is none.
bool PlainFileDate(const DateTimeParts& time, DateTimeParts* stepped) {
  if (!IsClockTime(time) || time.year < 1980 || time.year > 2043) return false;
  *stepped = time;
  stepped->second -= stepped->second % 2;
  stepped->millisecond = 0;
  return true;
}

void CheckFileDates(const DateTimeParts& a, const DateTimeParts& b, char separator) {
  const TDateTime dates[] = {FileDateFromLocalTime(a), FileDateFromLocalTime(b)};
  DateTimeParts stepped[2];
  const bool valid[] = {PlainFileDate(a, &stepped[0]), PlainFileDate(b, &stepped[1])};
  for (int i = 0; i < 2; ++i) {
    if (!valid[i]) {
      FUZZ_CHECK(dates[i] == 0);
      continue;
    }
    const DateTimeParts& p = stepped[i];
    const std::int64_t ms = ((p.hour * 60 + p.minute) * 60 + p.second) * 1000;
    FUZZ_CHECK(dates[i] == static_cast<double>(PlainDayNumber(p)) + static_cast<double>(ms) / kMsPerDay);
    FUZZ_CHECK(Key(DecodeDateTime(dates[i])) == Key(p));
    FUZZ_CHECK(FormatDateTime(dates[i], separator) == PlainText(p, separator));
  }
  if (valid[0] && valid[1]) {
    FUZZ_CHECK((dates[0] < dates[1]) == (Key(stepped[0]) < Key(stepped[1])));
    FUZZ_CHECK((dates[0] == dates[1]) == (Key(stepped[0]) == Key(stepped[1])));
  }
}

// Any calendar date of the years 1 to 9999, to the millisecond.
void CheckRoundTrip(const DateTimeParts& p) {
  if (p.year < 1 || p.year > 9999 || !IsClockTime(p) || p.millisecond < 0 || p.millisecond > 999) return;
  FUZZ_CHECK(Key(DecodeDateTime(EncodeDateTime(p))) == Key(p));
}

void CheckText(double value, char separator) {
  DateTimeParts expected;  // no date: 30.12.1899 00:00
  if (std::isfinite(value) && std::fabs(value) <= 3.0e6) {
    const std::int64_t total = std::llround(value * kMsPerDay);
    std::int64_t days = total / kMsPerDay, ms = total % kMsPerDay;
    if (ms < 0) ms += kMsPerDay, --days;
    expected = PlainParts(days, ms);
  }
  FUZZ_CHECK(FormatDateTime(value, separator) == PlainText(expected, separator));
  FUZZ_CHECK(Key(DecodeDateTime(value)) == Key(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const char separator = in.ConsumeIntegral<char>();
  const DateTimeParts a = ConsumeLocalTime(in), b = ConsumeLocalTime(in);
  CheckFileDates(a, b, separator);
  DateTimeParts wide = a;
  if (in.ConsumeBool()) wide.year = in.ConsumeIntegralInRange(1, 9999);
  CheckRoundTrip(wide);
  // A value near a file date's, one of any date that has a text, or any
  // double at all.
  double value = 0;
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: value = in.ConsumeFloatingPointInRange(-1000.0, 60000.0); break;
    case 1: value = in.ConsumeFloatingPointInRange(-3.1e6, 3.1e6); break;
    default: value = in.ConsumeFloatingPoint<double>(); break;
  }
  CheckText(value, separator);
  return 0;
}
