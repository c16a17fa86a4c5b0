// The date a file shows: its last-write time as a FAT directory entry keeps
// it, whatever the file system underneath.
#pragma once

#include "base/date_time.h"

namespace kolvareno {

// The date-time that a file written at the given local time reads as: the
// seconds rounded down to even, no fraction; 0 outside 1980 to 2043.
TDateTime FileDateFromLocalTime(const DateTimeParts& localTime);

}  // namespace kolvareno
