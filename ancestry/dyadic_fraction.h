// A non-negative fraction whose denominator is a power of two, exact at any
// size: a kinship coefficient is a sum of halves of halves, so every one is
// such a fraction, and one of a deep pedigree needs far more bits than a
// double holds exactly. Held in lowest terms: an odd numerator (or 0) over
// 2^exponent.
#pragma once

#include <cstdint>
#include <vector>

#include "ancestry/slot_count.h"

namespace kinreach::ancestry {

class DyadicFraction {
 public:
  DyadicFraction() = default;  // 0
  // numerator / 2^exponent.
  DyadicFraction(std::uint64_t numerator, int exponent);
  // The numerator of these words, the word of least weight first, over
  // 2^exponent.
  DyadicFraction(const std::vector<std::uint64_t>& numerator, int exponent);

  DyadicFraction& operator+=(const DyadicFraction& other);
  friend DyadicFraction operator+(DyadicFraction a, const DyadicFraction& b) { return a += b; }
  // This fraction halved.
  DyadicFraction Half() const;
  DyadicFraction& Halve();

  bool IsZero() const { return limbs_.empty(); }
  // The numerator, odd unless the fraction is 0.
  SlotCount Numerator() const;
  // n of the denominator 2^n; 0 for a whole number.
  int DenominatorExponent() const { return exponent_; }
  // The nearest double, 0 when it is too small for one.
  double ToDouble() const;

  friend bool operator==(const DyadicFraction& a, const DyadicFraction& b) = default;

 private:
  // Shifts the numerator `bits` to the left.
  void ShiftLeft(int bits);
  // Takes the factors of two out of the numerator and the denominator.
  void Reduce();

  std::vector<std::uint32_t> limbs_;  // the numerator, least significant first, no zero limb at the top
  int exponent_ = 0;
};

}  // namespace kinreach::ancestry
