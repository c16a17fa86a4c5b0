#include "base/date_time.h"

#include <cmath>
#include <cstdint>

namespace kolvareno {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Days since 1 March of year 0 of the proleptic Gregorian calendar, shifted so
// that leap days fall at the end of a counting year.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

void CivilFromDays(std::int64_t z, int* year, int* month, int* day) {
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  *month = m;
  *day = d;
}

constexpr std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

}  // namespace

TDateTime EncodeDateTime(const DateTimeParts& p) {
  const double days = static_cast<double>(DaysFromCivil(p.year, p.month, p.day) - kEpochDays);
  const double ms = ((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond;
  // The 32-bit build computes in the x87 registers, whose extra digits would
  // leave with the result: the same date would then compare unequal, even
  // later or earlier, with a value of it that went through memory first.
  // A store rounds the value to what a TDateTime holds, on every build.
  volatile TDateTime value = days + ms / kMsPerDay;
  return value;
}

DateTimeParts DecodeDateTime(TDateTime value) {
  DateTimeParts p;
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return p;  // far outside any file date
  const std::int64_t total = std::llround(value * kMsPerDay);
  std::int64_t days = total / kMsPerDay;
  std::int64_t ms = total % kMsPerDay;
  if (ms < 0) {
    ms += kMsPerDay;
    --days;
  }
  CivilFromDays(days + kEpochDays, &p.year, &p.month, &p.day);
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

std::string FormatDateTime(TDateTime value, char timeSeparator) {
  const DateTimeParts p = DecodeDateTime(value);
  // Every field is below 100 here; printf would bring its whole formatter
  // into the program for these two digits.
  const int fields[] = {p.day, p.month, ((p.year % 100) + 100) % 100, p.hour, p.minute, p.second};
  const char after[] = {'.', '.', ' ', timeSeparator, timeSeparator};
  std::string text;
  for (int i = 0; i < 6; ++i) {
    if (i > 0) text += after[i - 1];
    text += static_cast<char>('0' + fields[i] / 10);
    text += static_cast<char>('0' + fields[i] % 10);
  }
  return text;
}

}  // namespace kolvareno
