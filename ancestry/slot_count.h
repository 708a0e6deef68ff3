// A count of slots, list lines or bytes that never wraps: a non-negative
// whole number of any size. Generation g of a pedigree has 2^(g-1) slots,
// past 64 bits beyond generation 64, and public royal pedigrees reach 79
// generations. A value that fits 64 bits is worked on inline, with nothing
// allocated; only a larger one takes limbs from the heap.
//
// A count may also stand for a rounded one (ancestry/rounded_count.h): its
// limbs times a power of two, marked inexact when bits below them were
// dropped. Such a scaled count is only read, never worked on.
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
  // mantissa x 2^shift; `inexact` when bits below the mantissa were set and
  // dropped. A shifted mantissa lies past 64 bits.
  __extension__ typedef unsigned __int128 Mantissa;
  static SlotCount Scaled(Mantissa mantissa, int shift, bool inexact);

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

  // Of the values; equal counts are both exact or both not.
  friend bool operator==(const SlotCount& a, const SlotCount& b) {
    return a.inexact_ == b.inexact_ && (a <=> b) == std::strong_ordering::equal;
  }
  friend std::strong_ordering operator<=>(const SlotCount& a, const SlotCount& b) {
    if (a.shift_ != 0 || b.shift_ != 0) return CompareScaled(a, b);
    if (a.high_.size() != b.high_.size()) return a.high_.size() <=> b.high_.size();
    for (std::size_t i = a.high_.size(); i-- > 0;) {
      if (a.high_[i] != b.high_[i]) return a.high_[i] <=> b.high_[i];
    }
    return a.low_ <=> b.low_;
  }

  bool IsZero() const { return low_ == 0 && high_.empty(); }
  // Zero, its limbs' room kept for the next value.
  void Reset() {
    low_ = 0;
    high_.clear();
    shift_ = 0;
    inexact_ = false;
  }
  // False for a rounded count that dropped bits.
  bool IsExact() const { return !inexact_; }
  // Whether the value fits 64 bits, and then the value.
  bool Fits64() const { return high_.empty(); }
  std::uint64_t Value64() const { return low_; }
  // The decimal digits, "0" for zero; an exact count's only.
  std::string Decimal() const;
  // The nearest double (infinity past its range).
  double ToDouble() const;
  // n when the value is exactly 2^n, else -1.
  int PowerOfTwoExponent() const;
  // The common logarithm, to about a double's precision at any size; the
  // value not zero.
  double Log10() const;
  // this / divisor as a double, exact to a double's precision whatever the
  // sizes; divisor not zero.
  double Ratio(const SlotCount& divisor) const;

 private:
  using Limbs = std::vector<std::uint32_t>;

  // Neither scaled nor inexact: a count the arithmetic may work on.
  bool IsWhole() const { return shift_ == 0 && !inexact_; }
  SlotCount& AddWide(const SlotCount& other);
  SlotCount& SubtractWide(const SlotCount& other);
  SlotCount& MultiplyWide(std::uint32_t factor);
  // The whole value as 32-bit limbs, least significant first, no zero limb
  // at the top; and back.
  Limbs AllLimbs() const;
  void SetLimbs(const Limbs& limbs);
  // The limbs of the whole value, the shift applied.
  Limbs ShiftedLimbs() const;
  static std::strong_ordering CompareScaled(const SlotCount& a, const SlotCount& b);
  // The 64 highest bits as `mantissa`, the lowest of them set when any bit
  // below them is, and the value ~ mantissa x 2^exponent.
  void TopBits(std::uint64_t& mantissa, int& exponent) const;

  std::uint64_t low_ = 0;  // bits 0 to 63
  Limbs high_;             // bits 64 and up, 32 to a limb, least significant first, no zero limb at the top
  int shift_ = 0;          // the value is the limbs x 2^shift_; not 0 only with limbs past 64 bits
  bool inexact_ = false;
};

}  // namespace kinreach::ancestry
