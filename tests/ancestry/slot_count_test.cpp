// Counts of slots past 64 bits and across the edge of 64: carries and
// borrows across limbs, products, decimal digits, order, and the doubles
// the percentages are made from.
#include "ancestry/slot_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kinreach::ancestry {
namespace {

// A value built from decimal digits by the operations under test only where
// the digits are short; longer values come from powers of two.
SlotCount Sum(std::initializer_list<SlotCount> parts) {
  // The total starts at zero and grows in the order given, so a short total can meet a longer part
  // and a long total a shorter one; both have to carry correctly.
  SlotCount sum;
  for (const SlotCount& part : parts) sum += part;
  return sum;
}

TEST(SlotCountTest, ArithmeticGivesTheKnownDigits) {
  // The low 96 bits are all ones, so taking 1 from 2^96 borrows through every one of them, and
  // adding 1 again, further down, carries back through them all to 2^96.
  const SlotCount allOnes96 = SlotCount::PowerOfTwo(96) - SlotCount(1);
  struct Case {
    const char* what;
    SlotCount value;
    std::string digits;
  };
  const std::vector<Case> cases = {
      {"zero", SlotCount(), "0"},
      {"zero from a subtraction", SlotCount(12345) - SlotCount(12345), "0"},
      {"zero from a product", SlotCount::PowerOfTwo(70) * 0, "0"},
      {"one limb", SlotCount(4'294'967'295u), "4294967295"},
      {"a carry into a new limb", SlotCount(4'294'967'295u) + SlotCount(1), "4294967296"},
      {"2^64 by carries through two limbs", SlotCount(~std::uint64_t{0}) + SlotCount(1), "18446744073709551616"},
      {"2^64 as a power", SlotCount::PowerOfTwo(64), "18446744073709551616"},
      {"a borrow through two zero limbs", allOnes96, "79228162514264337593543950335"},
      {"a borrow that drops the top limb", SlotCount::PowerOfTwo(64) - SlotCount(1), "18446744073709551615"},
      {"the carry back", allOnes96 + SlotCount(1), "79228162514264337593543950336"},
      {"2^199", SlotCount::PowerOfTwo(199),
       "803469022129495137770981046170581301261101496891396417650688"},
      {"2^199 by doubling", [] {
         // 199 doublings from 1 have to end on the same digits as PowerOfTwo(199) in the case
         // before, which checks the product and the power against each other.
         SlotCount value(1);
         for (int i = 0; i < 199; ++i) value *= 2;
         return value;
       }(),
       "803469022129495137770981046170581301261101496891396417650688"},
      {"a product carried into a new limb", (SlotCount::PowerOfTwo(100) + SlotCount(12345)) * 4'000'000'000u,
       "5070602400912917605986812870884000000000"},
      {"a 64-bit product past 64 bits", SlotCount(~std::uint64_t{0}) * 4'294'967'295u, "79228162495817593515539431425"},
      {"zeros inside a nine-digit chunk", SlotCount(1'000'000'007) * 1'000'000'000u, "1000000007000000000"},
      {"a wide count added to itself, carried into a new limb", [] {
         // Both operands are the same object, so += must not read a part of the right side after
         // it has overwritten it. Bits 63 and 127 each carry one place up: the result is 2^128 +
         // 2^64.
         SlotCount value = SlotCount::PowerOfTwo(127) + SlotCount::PowerOfTwo(63);
         value += value;
         return value;
       }(),
       "340282366920938463481821351505477763072"},
      {"wide counts of three limbs above the low two, carried out of the last",
       Sum({SlotCount::PowerOfTwo(160) - SlotCount(1), SlotCount::PowerOfTwo(160) - SlotCount(1)}),
       "2923003274661805836407369665432566039311865085950"},
      {"a short count added to a wide one, carried through a full limb",
       Sum({SlotCount::PowerOfTwo(96) - SlotCount(1), SlotCount(1)}), "79228162514264337593543950336"},
      {"a sum of parts of different lengths", Sum({SlotCount(1), SlotCount::PowerOfTwo(64), SlotCount::PowerOfTwo(32)}),
       "18446744078004518913"},
  };
  // Comparing decimal text checks the value independently of operator==, which the lines below
  // then rely on.
  for (const Case& c : cases) EXPECT_EQ(c.value.Decimal(), c.digits) << c.what;
  EXPECT_TRUE(SlotCount().IsZero());
  EXPECT_TRUE((SlotCount(7) - SlotCount(7)).IsZero());
  // A count that shrinks back into 64 bits must equal one built from 64 bits directly, so no trace
  // of its former length may affect equality.
  EXPECT_EQ(SlotCount::PowerOfTwo(64) - SlotCount(1), SlotCount(~std::uint64_t{0}));
  // 2^64 is the smallest count that does not fit and 2^64 - 1 the largest that does; Value64 is
  // read just for the one that fits.
  EXPECT_FALSE(SlotCount::PowerOfTwo(64).Fits64());
  EXPECT_TRUE((SlotCount::PowerOfTwo(64) - SlotCount(1)).Fits64());
  EXPECT_EQ((SlotCount::PowerOfTwo(64) - SlotCount(1)).Value64(), ~std::uint64_t{0});
}

TEST(SlotCountTest, OrderFollowsTheValue) {
  // Rising.
  const std::vector<SlotCount> rising = {
      SlotCount(),
      SlotCount(1),
      SlotCount(4'294'967'295u),
      SlotCount(4'294'967'296u),
      SlotCount(~std::uint64_t{0}),
      SlotCount::PowerOfTwo(64),
      SlotCount::PowerOfTwo(64) + SlotCount(1),
      SlotCount::PowerOfTwo(64) + SlotCount::PowerOfTwo(32),
      SlotCount::PowerOfTwo(65),
      SlotCount::PowerOfTwo(199),
  };
  // Each index stands for the rank of its value, so comparing the indexes gives the expected order
  // for every pair, both ways round and with itself. A value added to the list must keep it
  // strictly rising, without duplicates. The neighbours 2^64 - 1 and 2^64 show that the high part
  // decides before the low bits.
  for (std::size_t i = 0; i < rising.size(); ++i) {
    for (std::size_t j = 0; j < rising.size(); ++j) {
      EXPECT_EQ(rising[i] <=> rising[j], i <=> j) << i << " against " << j;
      EXPECT_EQ(rising[i] == rising[j], i == j) << i << " against " << j;
    }
  }
}

TEST(SlotCountTest, DoublesAndRatiosKeepADoublesPrecisionAtAnySize) {
  EXPECT_EQ(SlotCount().ToDouble(), 0.0);
  EXPECT_EQ(SlotCount(12345).ToDouble(), 12345.0);
  // A power of two within a double's range is held exactly, so plain equality is right here,
  // without a tolerance.
  EXPECT_EQ(SlotCount::PowerOfTwo(64).ToDouble(), std::ldexp(1.0, 64));
  EXPECT_EQ(SlotCount::PowerOfTwo(199).ToDouble(), std::ldexp(1.0, 199));
  // Half a unit of the last place plus one: the low bit, far below the top
  // 64, decides that it rounds up.
  EXPECT_EQ((SlotCount::PowerOfTwo(100) + SlotCount::PowerOfTwo(47) + SlotCount(1)).ToDouble(),
            std::ldexp(1.0, 100) + std::ldexp(1.0, 48));
  // Exactly half: to even, down.
  EXPECT_EQ((SlotCount::PowerOfTwo(100) + SlotCount::PowerOfTwo(47)).ToDouble(), std::ldexp(1.0, 100));
  // The largest finite double is just below 2^1024, so this count becomes infinity rather than a
  // wrong finite number.
  EXPECT_EQ(SlotCount::PowerOfTwo(1100).ToDouble(), std::numeric_limits<double>::infinity());

  EXPECT_EQ(SlotCount::PowerOfTwo(199).Ratio(SlotCount::PowerOfTwo(200)), 0.5);
  // 3 x 2^300 over 2^302 is 3/4, which a double holds exactly.
  EXPECT_EQ((SlotCount::PowerOfTwo(300) * 3).Ratio(SlotCount::PowerOfTwo(302)), 0.75);
  EXPECT_EQ(SlotCount(3).Ratio(SlotCount(4)), 0.75);
  EXPECT_EQ(SlotCount().Ratio(SlotCount::PowerOfTwo(150)), 0.0);
  // Past a double's range on both sides, the quotient still in it.
  EXPECT_EQ(SlotCount::PowerOfTwo(3000).Ratio(SlotCount::PowerOfTwo(2990)), 1024.0);
  // A third has no exact double, so these two allow a few units in the last place. Scaling by
  // 2^200 or 2^-200 changes the exponent alone, which makes the rounded third, scaled, a fair
  // expected value.
  EXPECT_DOUBLE_EQ(SlotCount::PowerOfTwo(200).Ratio(SlotCount(3)), std::ldexp(1.0 / 3.0, 200));
  EXPECT_DOUBLE_EQ(SlotCount(1).Ratio(SlotCount::PowerOfTwo(200) * 3), std::ldexp(1.0 / 3.0, -200));
  // Numbers alike in their top bits and apart only in the lowest.
  const SlotCount big = SlotCount::PowerOfTwo(180) * 5 + SlotCount(1);
  // `big` needs 183 bits and a double keeps 53, so the final 1 is lost in rounding; the quotient
  // of equal counts must still be exactly 1.
  EXPECT_EQ(big.Ratio(big), 1.0);
  EXPECT_EQ((SlotCount::PowerOfTwo(180) * 5).Ratio(SlotCount::PowerOfTwo(180) * 4), 1.25);
}

}  // namespace
}  // namespace kinreach::ancestry
