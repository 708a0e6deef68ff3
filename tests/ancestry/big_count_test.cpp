// Counts of slots past 64 bits: carries and borrows across limbs, products,
// decimal digits, order, and the doubles the percentages are made from.
#include "ancestry/big_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kinreach::ancestry {
namespace {

// A value built from decimal digits by the operations under test only where
// the digits are short; longer values come from powers of two.
BigCount Sum(std::initializer_list<BigCount> parts) {
  BigCount sum;
  for (const BigCount& part : parts) sum += part;
  return sum;
}

TEST(BigCountTest, ArithmeticGivesTheKnownDigits) {
  const BigCount allOnes96 = BigCount::PowerOfTwo(96) - BigCount(1);
  struct Case {
    const char* what;
    BigCount value;
    std::string digits;
  };
  const std::vector<Case> cases = {
      {"zero", BigCount(), "0"},
      {"zero from a subtraction", BigCount(12345) - BigCount(12345), "0"},
      {"zero from a product", BigCount::PowerOfTwo(70) * 0, "0"},
      {"one limb", BigCount(4'294'967'295u), "4294967295"},
      {"a carry into a new limb", BigCount(4'294'967'295u) + BigCount(1), "4294967296"},
      {"2^64 by carries through two limbs", BigCount(~std::uint64_t{0}) + BigCount(1), "18446744073709551616"},
      {"2^64 as a power", BigCount::PowerOfTwo(64), "18446744073709551616"},
      {"a borrow through two zero limbs", allOnes96, "79228162514264337593543950335"},
      {"a borrow that drops the top limb", BigCount::PowerOfTwo(64) - BigCount(1), "18446744073709551615"},
      {"the carry back", allOnes96 + BigCount(1), "79228162514264337593543950336"},
      {"2^199", BigCount::PowerOfTwo(199),
       "803469022129495137770981046170581301261101496891396417650688"},
      {"2^199 by doubling", [] {
         BigCount value(1);
         for (int i = 0; i < 199; ++i) value *= 2;
         return value;
       }(),
       "803469022129495137770981046170581301261101496891396417650688"},
      {"a product carried into a new limb", (BigCount::PowerOfTwo(100) + BigCount(12345)) * 4'000'000'000u,
       "5070602400912917605986812870884000000000"},
      {"zeros inside a nine-digit chunk", BigCount(1'000'000'007) * 1'000'000'000u, "1000000007000000000"},
      {"a sum of parts of different lengths", Sum({BigCount(1), BigCount::PowerOfTwo(64), BigCount::PowerOfTwo(32)}),
       "18446744078004518913"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.Decimal(), c.digits) << c.what;
  EXPECT_TRUE(BigCount().IsZero());
  EXPECT_TRUE((BigCount(7) - BigCount(7)).IsZero());
  EXPECT_EQ(BigCount::PowerOfTwo(64) - BigCount(1), BigCount(~std::uint64_t{0}));
}

TEST(BigCountTest, OrderFollowsTheValue) {
  // Rising.
  const std::vector<BigCount> rising = {
      BigCount(),
      BigCount(1),
      BigCount(4'294'967'295u),
      BigCount(4'294'967'296u),
      BigCount(~std::uint64_t{0}),
      BigCount::PowerOfTwo(64),
      BigCount::PowerOfTwo(64) + BigCount(1),
      BigCount::PowerOfTwo(64) + BigCount::PowerOfTwo(32),
      BigCount::PowerOfTwo(65),
      BigCount::PowerOfTwo(199),
  };
  for (std::size_t i = 0; i < rising.size(); ++i) {
    for (std::size_t j = 0; j < rising.size(); ++j) {
      EXPECT_EQ(rising[i] <=> rising[j], i <=> j) << i << " against " << j;
      EXPECT_EQ(rising[i] == rising[j], i == j) << i << " against " << j;
    }
  }
}

TEST(BigCountTest, DoublesAndRatiosKeepADoublesPrecisionAtAnySize) {
  EXPECT_EQ(BigCount().ToDouble(), 0.0);
  EXPECT_EQ(BigCount(12345).ToDouble(), 12345.0);
  EXPECT_EQ(BigCount::PowerOfTwo(64).ToDouble(), std::ldexp(1.0, 64));
  EXPECT_EQ(BigCount::PowerOfTwo(199).ToDouble(), std::ldexp(1.0, 199));
  // Half a unit of the last place plus one: the low bit, far below the top
  // 64, decides that it rounds up.
  EXPECT_EQ((BigCount::PowerOfTwo(100) + BigCount::PowerOfTwo(47) + BigCount(1)).ToDouble(),
            std::ldexp(1.0, 100) + std::ldexp(1.0, 48));
  // Exactly half: to even, down.
  EXPECT_EQ((BigCount::PowerOfTwo(100) + BigCount::PowerOfTwo(47)).ToDouble(), std::ldexp(1.0, 100));
  EXPECT_EQ(BigCount::PowerOfTwo(1100).ToDouble(), std::numeric_limits<double>::infinity());

  EXPECT_EQ(BigCount::PowerOfTwo(199).Ratio(BigCount::PowerOfTwo(200)), 0.5);
  EXPECT_EQ((BigCount::PowerOfTwo(300) * 3).Ratio(BigCount::PowerOfTwo(302)), 0.75);
  EXPECT_EQ(BigCount(3).Ratio(BigCount(4)), 0.75);
  EXPECT_EQ(BigCount().Ratio(BigCount::PowerOfTwo(150)), 0.0);
  // Past a double's range on both sides, the quotient still in it.
  EXPECT_EQ(BigCount::PowerOfTwo(3000).Ratio(BigCount::PowerOfTwo(2990)), 1024.0);
  EXPECT_DOUBLE_EQ(BigCount::PowerOfTwo(200).Ratio(BigCount(3)), std::ldexp(1.0 / 3.0, 200));
  EXPECT_DOUBLE_EQ(BigCount(1).Ratio(BigCount::PowerOfTwo(200) * 3), std::ldexp(1.0 / 3.0, -200));
  // Numbers alike in their top bits and apart only in the lowest.
  const BigCount big = BigCount::PowerOfTwo(180) * 5 + BigCount(1);
  EXPECT_EQ(big.Ratio(big), 1.0);
  EXPECT_EQ((BigCount::PowerOfTwo(180) * 5).Ratio(BigCount::PowerOfTwo(180) * 4), 1.25);
}

}  // namespace
}  // namespace kinreach::ancestry
