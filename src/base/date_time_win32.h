// The platform's broken-down time as the job's date-time parts.
#pragma once

#include <windows.h>

#include "base/date_time.h"

namespace kolvareno {

inline DateTimeParts PartsFromSystemTime(const SYSTEMTIME& time) {
  DateTimeParts parts;
  parts.year = time.wYear;
  parts.month = time.wMonth;
  parts.day = time.wDay;
  parts.hour = time.wHour;
  parts.minute = time.wMinute;
  parts.second = time.wSecond;
  parts.millisecond = time.wMilliseconds;
  return parts;
}

}  // namespace kolvareno
