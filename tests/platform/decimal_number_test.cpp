/*
 * Checks ReadDecimal, which skips leading blanks, takes a sign if allowed and reads digits up to
 * the first other character, and IsWholeDecimal, which then judges whether the text held one
 * number and nothing else but blanks.
 */
#include "platform/decimal_number.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kinreach::platform {
namespace {

TEST(DecimalNumberTest, ReadsBlanksSignAndDigitsAndStopsAtTheFirstOtherCharacter) {
  struct Case {
    std::string_view text;
    Sign sign;
    std::int64_t value;
    std::size_t digits;
    std::size_t end;
    bool whole;
  };
  // The end counts blanks and sign, the digits do not: "  25 " has 2 digits and ends at 4, and the
  // blank left over still lets it be whole. "1 2" ends at 1 with a digit to come, so it is not.
  // Blanks or a sign alone move the end but give no digit.
  const Case cases[] = {
      {"  25 ", Sign::Allowed, 25, 2, 4, true},
      {"-7", Sign::Allowed, -7, 1, 2, true},
      {"+12", Sign::Allowed, 12, 2, 3, true},
      {"+12", Sign::NotAllowed, 0, 0, 0, false},
      {"12ab", Sign::Allowed, 12, 2, 2, false},
      {"1 2", Sign::Allowed, 1, 1, 1, false},
      {"", Sign::Allowed, 0, 0, 0, false},
      {"   ", Sign::Allowed, 0, 0, 3, false},
      {"-", Sign::Allowed, 0, 0, 1, false},
      {"007", Sign::Allowed, 7, 3, 3, true},
      // Far past any range: held at the ceiling, every digit still read.
      {"99999999999999999999999", Sign::Allowed, kDecimalCeiling, 23, 23, true},
      {"-99999999999999999999999", Sign::Allowed, -kDecimalCeiling, 23, 24, true},
  };
  for (const Case& c : cases) {
    const DecimalNumber number = ReadDecimal(c.text, c.sign);
    EXPECT_EQ(number.Value(), c.value) << '"' << c.text << '"';
    EXPECT_EQ(number.digits, c.digits) << '"' << c.text << '"';
    EXPECT_EQ(number.end, c.end) << '"' << c.text << '"';
    EXPECT_EQ(IsWholeDecimal(c.text, number), c.whole) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace kinreach::platform
