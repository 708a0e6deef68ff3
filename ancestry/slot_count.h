// A count of slots, list lines or bytes that never wraps: a non-negative
// whole number of any size. Generation g of a pedigree has 2^(g-1) slots,
// past 64 bits beyond generation 64, and public royal pedigrees reach 79
// generations. A value that fits 64 bits is worked on inline, with nothing
// allocated; only a larger one takes limbs from the heap.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace kinreach::ancestry {

class SlotCount {
 public:
  SlotCount() = default;
  SlotCount(std::uint64_t value) : low_(value) {}  // NOLINT: a count of slots is a number

  static SlotCount PowerOfTwo(int n);

  SlotCount& operator+=(const SlotCount& other) {
    std::uint64_t sum = 0;
    if (high_.empty() && other.high_.empty() && !__builtin_add_overflow(low_, other.low_, &sum)) {
      low_ = sum;
      return *this;
    }
    return AddWide(other);
  }
  // `other` must not be greater.
  SlotCount& operator-=(const SlotCount& other) {
    if (high_.empty() && other.high_.empty()) {
      low_ -= other.low_;
      return *this;
    }
    return SubtractWide(other);
  }
  SlotCount& operator*=(std::uint32_t factor) {
    std::uint64_t product = 0;
    if (high_.empty() && !__builtin_mul_overflow(low_, std::uint64_t{factor}, &product)) {
      low_ = product;
      return *this;
    }
    return MultiplyWide(factor);
  }
  friend SlotCount operator+(SlotCount a, const SlotCount& b) { return a += b; }
  friend SlotCount operator-(SlotCount a, const SlotCount& b) { return a -= b; }
  friend SlotCount operator*(SlotCount a, std::uint32_t b) { return a *= b; }

  friend bool operator==(const SlotCount& a, const SlotCount& b) = default;
  friend std::strong_ordering operator<=>(const SlotCount& a, const SlotCount& b) {
    if (a.high_.size() != b.high_.size()) return a.high_.size() <=> b.high_.size();
    for (std::size_t i = a.high_.size(); i-- > 0;) {
      if (a.high_[i] != b.high_[i]) return a.high_[i] <=> b.high_[i];
    }
    return a.low_ <=> b.low_;
  }

  bool IsZero() const { return low_ == 0 && high_.empty(); }
  // Whether the value fits 64 bits, and then the value.
  bool Fits64() const { return high_.empty(); }
  std::uint64_t Value64() const { return low_; }
  // The decimal digits, "0" for zero.
  std::string Decimal() const;
  // The nearest double (infinity past its range).
  double ToDouble() const;
  // n when the value is 2^n, else -1.
  int PowerOfTwoExponent() const;
  // The common logarithm, to about a double's precision at any size; the
  // value not zero.
  double Log10() const;
  // this / divisor as a double, exact to a double's precision whatever the
  // sizes; divisor not zero.
  double Ratio(const SlotCount& divisor) const;

 private:
  using Limbs = std::vector<std::uint32_t>;

  SlotCount& AddWide(const SlotCount& other);
  SlotCount& SubtractWide(const SlotCount& other);
  SlotCount& MultiplyWide(std::uint32_t factor);
  // The whole value as 32-bit limbs, least significant first, no zero limb
  // at the top; and back.
  Limbs AllLimbs() const;
  void SetLimbs(const Limbs& limbs);
  // The 64 highest bits as `mantissa`, the lowest of them set when any bit
  // below them is, and the value ~ mantissa x 2^exponent.
  void TopBits(std::uint64_t& mantissa, int& exponent) const;

  std::uint64_t low_ = 0;  // bits 0 to 63
  Limbs high_;             // bits 64 and up, 32 to a limb, least significant first, no zero limb at the top
};

}  // namespace kinreach::ancestry
