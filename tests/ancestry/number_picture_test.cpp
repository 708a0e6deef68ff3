#include "ancestry/number_picture.h"

#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace kinreach::ancestry
