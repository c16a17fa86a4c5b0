// Clock on the Windows local time and the user's locale.
#pragma once

#include "job/clock.h"

namespace kolvareno {

class Win32Clock : public Clock {
 public:
  // Reads the user's separators once: the job formats its texts with the
  // locale as it was when the program started.
  Win32Clock();

  TDateTime Now() override;
  std::uint64_t MonotonicMs() override;
  char TimeSeparator() override { return timeSeparator_; }
  char DecimalSeparator() override { return decimalSeparator_; }

 private:
  char timeSeparator_;
  char decimalSeparator_;
};

}  // namespace kolvareno
