// Date-time values as the Windows builds compute them. The shipped 32-bit
// build does its floating-point arithmetic in the x87 registers, which hold
// more digits than a double; a date-time must not carry them out of
// EncodeDateTime, or two values of the same date compare unequal, or one
// later than the other, depending on whether one of them was stored first
// (the clock's time, say, against the local time read just before it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/date_time.h"

namespace kolvareno {
namespace {

TEST(DateTimeValues, AKeptValueEqualsAFreshOneOfTheSameParts) {
  // Every millisecond of a minute: for about half of them the exact sum
  // falls between two doubles.
  std::vector<DateTimeParts> parts;
  std::vector<TDateTime> kept;
  for (int ms = 0; ms < 60000; ++ms) {
    parts.push_back({2026, 12, 16, 10, 15, ms / 1000, ms % 1000});
    kept.push_back(EncodeDateTime(parts.back()));
  }
  int unequal = 0, keptEarlier = 0, keptLater = 0;
  std::string first;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Straight from the call, as an expression that compares dates uses it.
    const bool equal = EncodeDateTime(parts[i]) == kept[i];
    keptEarlier += kept[i] < EncodeDateTime(parts[i]) ? 1 : 0;
    keptLater += kept[i] > EncodeDateTime(parts[i]) ? 1 : 0;
    if (!equal && unequal++ == 0) first = std::to_string(parts[i].second) + "." + std::to_string(parts[i].millisecond);
  }
  EXPECT_EQ(unequal, 0) << "first at second " << first;
  EXPECT_EQ(keptEarlier, 0);
  EXPECT_EQ(keptLater, 0);
}

}  // namespace
}  // namespace kolvareno
