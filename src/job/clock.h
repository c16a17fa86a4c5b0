// The wall clock and the user's locale items that the job's texts use.
#pragma once

#include <cstdint>

#include "base/date_time.h"

namespace kolvareno {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current local date-time. May jump when the user changes the clock.
  virtual TDateTime Now() = 0;
  // Milliseconds since an arbitrary fixed moment, for measuring how long
  // something takes: it never jumps when the user changes the clock.
  virtual std::uint64_t MonotonicMs() = 0;
  // The user's time separator (':' under German settings).
  virtual char TimeSeparator() = 0;
  // The user's decimal separator (',' under German settings).
  virtual char DecimalSeparator() = 0;
};

}  // namespace kolvareno
