// Date-times as the job keeps them: days since 30 December 1899, 00:00 local
// time, with the time of day as the fraction. 0 means "no date"; larger is
// later; values are compared as plain numbers.
#pragma once

#include <string>

namespace kolvareno {

using TDateTime = double;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Valid calendar parts only (the caller checks ranges first).
TDateTime EncodeDateTime(const DateTimeParts& parts);
// Rounds to the nearest millisecond, so a value made by EncodeDateTime
// comes back with the parts it was made from.
DateTimeParts DecodeDateTime(TDateTime value);

// "dd.mm.yy hh:mm:ss" with `timeSeparator` between hours, minutes, seconds.
std::string FormatDateTime(TDateTime value, char timeSeparator = ':');

}  // namespace kolvareno
