/*
 * Checks that FileDateFromLocalTime keeps local times from 1980 to 2043 in steps of two seconds
 * and gives 0 for other years and for days the calendar lacks. Each row holds the time passed in
 * and the time expected back, and one parameterised test compares the two.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/date_time.h"
#include "launch/file_date.h"

namespace kolvareno {
namespace {

struct FileDateCase {
  const char* what;
  DateTimeParts written;
  DateTimeParts expected;  // year 0: reads as no date
};

class FileDateTest : public ::testing::TestWithParam<FileDateCase> {};

TEST_P(FileDateTest, ReadsInTwoSecondStepsWithin1980To2043) {
  const FileDateCase& c = GetParam();
  // Year 0 marks a row that expects no date, so it becomes a plain 0 and never goes through
  // EncodeDateTime.
  const TDateTime expected = c.expected.year == 0 ? 0 : EncodeDateTime(c.expected);
  EXPECT_EQ(FileDateFromLocalTime(c.written), expected) << c.what;
}

// Seconds go down, 37 to 36, and milliseconds are dropped, so the last moment of 1979 must not
// slip into 1980. Tests are named by index because gtest allows only letters, digits and
// underscores there, while the row texts contain blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileDateTest,
    ::testing::Values(
        FileDateCase{"odd second drops to even", {2024, 5, 17, 10, 15, 37, 0}, {2024, 5, 17, 10, 15, 36, 0}},
        FileDateCase{"even second and fraction", {2024, 5, 17, 10, 15, 36, 999}, {2024, 5, 17, 10, 15, 36, 0}},
        FileDateCase{"first moment", {1980, 1, 1, 0, 0, 0, 0}, {1980, 1, 1, 0, 0, 0, 0}},
        FileDateCase{"first moment, odd second", {1980, 1, 1, 0, 0, 1, 500}, {1980, 1, 1, 0, 0, 0, 0}},
        FileDateCase{"just before 1980", {1979, 12, 31, 23, 59, 59, 999}, {0, 0, 0, 0, 0, 0, 0}},
        FileDateCase{"last second of 2043", {2043, 12, 31, 23, 59, 59, 0}, {2043, 12, 31, 23, 59, 58, 0}},
        FileDateCase{"first moment of 2044", {2044, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        FileDateCase{"leap day", {2024, 2, 29, 23, 59, 59, 0}, {2024, 2, 29, 23, 59, 58, 0}},
        FileDateCase{"not a calendar day", {2023, 2, 29, 12, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        FileDateCase{"largest year", {INT_MAX, 12, 31, 23, 59, 59, 0}, {0, 0, 0, 0, 0, 0, 0}},
        FileDateCase{"smallest year", {INT_MIN, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<FileDateCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace kolvareno
