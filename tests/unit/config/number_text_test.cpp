/*
 * Tests the two readers for setting texts, ReadWholeNumber and ReadTruthValue. Both return an
 * empty optional unless the whole text is a value, so a caller can tell a given 0 or false from
 * text it must replace with its default.
 */
#include <gtest/gtest.h>

#include <optional>

#include "config/number_text.h"

namespace kolvareno {
namespace {

// Decimal texts must fit the signed range. Hex digits are taken as a 32-bit pattern instead, so
// $FFFFFFFF is -1 and $80000000 is INT32_MIN, while $100000000 needs a 33rd bit and fails. Leading
// blanks are skipped, but a tab, a trailing blank or a sign on a hex number is refused.
TEST(WholeNumber, AcceptsDecimalAndHexFormsWithinThirtyTwoBits) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {"1000", 1000},          {"0x3E8", 1000},       {"$3E8", 1000},
      {"x3e8", 1000},          {"X3E8", 1000},        {"0X3e8", 1000},
      {"-1", -1},              {"+5", 5},             {"0", 0},
      {"00012", 12},           {"  42", 42},          {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},       {"$80000000", INT32_MIN},
      {"$0000000F", 15},       {"  $10", 16},
      // Not numbers: the caller keeps its default.
      {"1000ms", std::nullopt},      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt}, {"99999999999999999999999", std::nullopt},
      {"$100000000", std::nullopt},  {"$", std::nullopt},
      {"0x", std::nullopt},          {"-$10", std::nullopt},
      {"$-10", std::nullopt},        {"42 ", std::nullopt},
      {"", std::nullopt},            {"   ", std::nullopt},
      {"-", std::nullopt},           {"+", std::nullopt},
      {"1.5", std::nullopt},         {"0x3G", std::nullopt},
      {"\t7", std::nullopt},         {"FFFFFFFF", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadWholeNumber(c.text), c.expected);
  }
}

TEST(TruthValue, NumbersUseTheDecimalSeparatorElseTrueOrFalse) {
  struct Case {
    const char* text;
    char separator;
    std::optional<bool> expected;
  } cases[] = {
      {"1", ',', true},         {"0", ',', false},      {"2", ',', true},
      {"-1", ',', true},        {"+0", ',', false},     {"0,5", ',', true},
      {"0,0", ',', false},      {",5", ',', true},      {"  0", ',', false},
      {"0.5", '.', true},       {"True", ',', true},    {"FALSE", ',', false},
      {"tRuE", ',', true},      {"000000000000000000000000000001", ',', true},
      // Neither a number with this separator nor a truth word.
      {"0.5", ',', std::nullopt}, {"1,2,3", ',', std::nullopt}, {"no", ',', std::nullopt},
      {"yes", ',', std::nullopt}, {"", ',', std::nullopt},      {",", ',', std::nullopt},
      {"-", ',', std::nullopt},   {"1e3", ',', std::nullopt},   {"true ", ',', std::nullopt},
      {"$1", ',', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + c.separator);
    EXPECT_EQ(ReadTruthValue(c.text, c.separator), c.expected);
  }
}

}  // namespace
}  // namespace kolvareno
