#include "ancestry/number_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>

namespace kinreach::ancestry {
namespace {

TEST(NumberPicture, RoundsHalfUpAndRightAligns) {
  struct Case {
    const char* picture;
    const char* decimal;
    const char* text;
  };
  const Case cases[] = {
      {"###", "2", "  2"},
      {"###", "100", "100"},
      {"######", "0", "     0"},
      {"###.######", "50", " 50.000000"},
      {"###.######", "68.75", " 68.750000"},
      {"###.######", "0.0000005", "  0.000001"},       // half goes up
      {"###.######", "0.00000049999", "  0.000000"},
      {"###.######", "99.9999995", "100.000000"},      // the carry reaches the whole part
      {"###.######", "0.000000000000000000001", "  0.000000"},
      {"##############", "16", "            16"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ancestry::PictureText(c.picture, c.decimal), c.text) << c.picture << " " << c.decimal;
  }
}

TEST(NumberPicture, TooLargeNumberIsWrittenWholeAfterPercentSign) {
  EXPECT_EQ(ancestry::PictureText("######", "1000000"), "%1000000");
  EXPECT_EQ(ancestry::PictureText("######", "999999"), "999999");
  EXPECT_EQ(ancestry::PictureText("###.######", "999.9999996"), "%1000.000000");
  EXPECT_EQ(ancestry::PictureText("##############", ancestry::PowerOfTwoDigits(47)), "%140737488355328");
}

TEST(NumberPicture, ExactDigitsOfPowersOfTwoAndDoubles) {
  EXPECT_EQ(ancestry::PowerOfTwoDigits(0), "1");
  EXPECT_EQ(ancestry::PowerOfTwoDigits(10), "1024");
  EXPECT_EQ(ancestry::PowerOfTwoDigits(64), "18446744073709551616");
  EXPECT_EQ(ancestry::ExactDecimal(68.75), "68.75");
  EXPECT_EQ(ancestry::ExactDecimal(100.0), "100");
  EXPECT_EQ(ancestry::ExactDecimal(0.0), "0");
  // 100 / 2^30 has 30 decimal places, all of them exact.
  EXPECT_EQ(ancestry::ExactDecimal(100.0 / 1073741824.0), "0.0000000931322574615478515625");
  // The extremes: each read back is the double itself, its places as many
  // as its binary places, the last of them a 5.
  const struct {
    double value;
    std::size_t places;
  } extremes[] = {
      {std::numeric_limits<double>::denorm_min(), 1074},
      {3 * std::numeric_limits<double>::denorm_min(), 1074},
      {std::numeric_limits<double>::min(), 1022},
      {0.1, 55},
      {std::numeric_limits<double>::max(), 0},
  };
  for (const auto& c : extremes) {
    const std::string text = ancestry::ExactDecimal(c.value);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << text;
    const std::size_t point = text.find('.');
    EXPECT_EQ(point == std::string::npos ? 0 : text.size() - point - 1, c.places) << c.value;
    if (c.places > 0) {
      EXPECT_EQ(text.back(), '5') << c.value;
    }
  }
  EXPECT_EQ(ancestry::ExactDecimal(std::numeric_limits<double>::max()).size(), 309u);
}

TEST(NumberPicture, TruncatedDigitsAreTheExactOnesCut) {
  const struct {
    double value;
    int places;
    const char* text;
  } cases[] = {
      {68.75, 7, "68.7500000"},
      {100.0, 7, "100.0000000"},
      {0.0, 7, "0.0000000"},
      {68.75, 0, "68"},
      {0.1, 19, "0.1000000000000000055"},             // the double's own digits, not 0.1's
      {100.0 / 1073741824.0, 10, "0.0000000931"},  // cut, not rounded up to ...932
      {std::numeric_limits<double>::denorm_min(), 7, "0.0000000"},
      {1e22, 2, "10000000000000000000000.00"},  // a whole number beyond 2^53
      {0.1, 25, "0.1000000000000000055511151"},  // more places than 64 bits hold
  };
  for (const auto& c : cases) EXPECT_EQ(ancestry::TruncatedDecimal(c.value, c.places), c.text) << c.value;
}

// A generation's percent, count x 100 / 2^n, laid out from its first seven
// decimals as from all of them: the halves that round up and the nines
// that carry into the whole part among them.
TEST(NumberPicture, PercentPictureFromSevenDecimalsIsTheExactOnes) {
  for (int n = 1; n <= 120; ++n) {
    const double possible = std::ldexp(1.0, n);
    for (const double count : {1.0, 3.0, 5.0, possible / 2 + 1, possible - 1, possible, 0.7 * possible}) {
      const double percent = std::floor(count) * 100.0 / possible;
      EXPECT_EQ(ancestry::PictureText("###.######", ancestry::TruncatedDecimal(percent, 7)),
                ancestry::PictureText("###.######", ancestry::ExactDecimal(percent)))
          << n << " " << count;
    }
  }
}

}  // namespace
}  // namespace kinreach::ancestry
