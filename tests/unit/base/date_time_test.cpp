/*
 * Checks that calendar parts survive the trip through a day count held as a floating-point number,
 * both as formatted text and decoded back into parts.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

namespace kolvareno {
namespace {

TEST(DateTime, FormatsDayMonthTwoDigitYearAndTime) {
  struct Case {
    DateTimeParts parts;
    // Goes between hour, minute and second only; the date keeps its dots, as in "29.02.80
    // 07.05.09".
    char separator;
    const char* text;
  } cases[] = {
      {{1899, 12, 30, 0, 0, 0}, ':', "30.12.99 00:00:00"},
      {{2026, 12, 16, 10, 15, 36}, ':', "16.12.26 10:15:36"},
      {{2000, 1, 2, 23, 59, 58}, ':', "02.01.00 23:59:58"},
      {{1980, 2, 29, 7, 5, 9}, '.', "29.02.80 07.05.09"},
      {{2043, 12, 31, 23, 59, 58}, ':', "31.12.43 23:59:58"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDateTime(EncodeDateTime(c.parts), c.separator), c.text) << c.text;
}

TEST(DateTime, ZeroIsTheEpochAndLaterIsLarger) {
  EXPECT_EQ(EncodeDateTime({1899, 12, 30}), 0.0);
  // Whole days count from 30 December 1899, so 1 January 1900 is 2.0; noon adds half a day.
  EXPECT_EQ(EncodeDateTime({1900, 1, 1}), 2.0);
  EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 30, 12}), 0.5);
  EXPECT_LT(EncodeDateTime({2026, 3, 1, 10, 0, 0}), EncodeDateTime({2026, 3, 1, 10, 0, 2}));
}

TEST(DateTime, DecodeGivesBackThePartsAcrossLeapDays) {
  for (DateTimeParts p : {DateTimeParts{2024, 2, 29, 13, 14, 16, 0}, DateTimeParts{1980, 1, 1},
                          DateTimeParts{2043, 12, 31, 23, 59, 58, 0}}) {
    DateTimeParts back = DecodeDateTime(EncodeDateTime(p));
    EXPECT_EQ(back.year, p.year);
    EXPECT_EQ(back.month, p.month);
    EXPECT_EQ(back.day, p.day);
    EXPECT_EQ(back.hour, p.hour);
    EXPECT_EQ(back.minute, p.minute);
    // 13:14:16 is 47656/86400 of a day, which binary cannot hold exactly, so a decode that
    // truncates could yield second 15.
    EXPECT_EQ(back.second, p.second);
  }
}

}  // namespace
}  // namespace kolvareno
