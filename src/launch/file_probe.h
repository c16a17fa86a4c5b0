// Reading a file's date.
#pragma once

#include <string>

#include "job/date_time.h"

namespace kolvareno {

class FileProbe {
 public:
  virtual ~FileProbe() = default;
  // The file's last-write time converted to local time with the offset in
  // force now, in two-second steps, within 1 January 1980 to 31 December
  // 2043; 0 for an empty name, a missing file, a directory and any time
  // outside that span.
  virtual TDateTime GetFileDateTime(const std::string& fileName) = 0;
  // True when the name is that of an existing folder.
  virtual bool IsDirectory(const std::string& name) = 0;
};

// The date-time that a file written at the given local time reads as: the
// seconds rounded down to even, no fraction; 0 outside 1980 to 2043.
TDateTime FileDateFromLocalTime(const DateTimeParts& localTime);

}  // namespace kolvareno
