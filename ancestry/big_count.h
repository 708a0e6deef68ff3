// A count of slots that never wraps: a non-negative whole number of any
// size. Generation g of a pedigree has 2^(g-1) slots, past 64 bits beyond
// generation 64, and public royal pedigrees reach 79 generations.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace kinreach::ancestry {

class BigCount {
 public:
  BigCount() = default;
  BigCount(std::uint64_t value);  // NOLINT: a count of slots is a number

  static BigCount PowerOfTwo(int n);

  BigCount& operator+=(const BigCount& other);
  // `other` must not be greater.
  BigCount& operator-=(const BigCount& other);
  BigCount& operator*=(std::uint32_t factor);
  friend BigCount operator+(BigCount a, const BigCount& b) { return a += b; }
  friend BigCount operator-(BigCount a, const BigCount& b) { return a -= b; }
  friend BigCount operator*(BigCount a, std::uint32_t b) { return a *= b; }

  friend bool operator==(const BigCount& a, const BigCount& b) = default;
  friend std::strong_ordering operator<=>(const BigCount& a, const BigCount& b);

  bool IsZero() const { return limbs_.empty(); }
  // The decimal digits, "0" for zero.
  std::string Decimal() const;
  // The nearest double (infinity past its range).
  double ToDouble() const;
  // this / divisor as a double, exact to a double's precision whatever the
  // sizes; divisor not zero.
  double Ratio(const BigCount& divisor) const;

 private:
  // The 64 highest bits as `mantissa`, the lowest of them set when any bit
  // below them is, and the value ~ mantissa x 2^exponent.
  void TopBits(std::uint64_t& mantissa, int& exponent) const;

  std::vector<std::uint32_t> limbs_;  // least significant first, no zero limb at the top
};

}  // namespace kinreach::ancestry
