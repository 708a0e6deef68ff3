#include "ancestry/dyadic_fraction.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kinreach::ancestry {
namespace {

constexpr int kLimbBits = 32;

}  // namespace

DyadicFraction::DyadicFraction(std::uint64_t numerator, int exponent) : exponent_(exponent) {
  for (; numerator != 0; numerator >>= kLimbBits) limbs_.push_back(static_cast<std::uint32_t>(numerator));
  Reduce();
}

DyadicFraction::DyadicFraction(const std::vector<std::uint64_t>& numerator, int exponent) : exponent_(exponent) {
  for (const std::uint64_t word : numerator) {
    limbs_.push_back(static_cast<std::uint32_t>(word));
    limbs_.push_back(static_cast<std::uint32_t>(word >> kLimbBits));
  }
  Reduce();
}

void DyadicFraction::ShiftLeft(int bits) {
  if (limbs_.empty() || bits == 0) return;
  const auto whole = static_cast<std::size_t>(bits / kLimbBits);
  const int part = bits % kLimbBits;
  limbs_.insert(limbs_.begin(), whole, 0);
  // Stops here for whole limbs, as the loop below would shift a 32-bit limb by 32, which is
  // undefined. A shift of 35 inserts one zero limb and moves the rest by 3 bits.
  if (part == 0) return;
  std::uint32_t carry = 0;
  for (std::size_t i = whole; i < limbs_.size(); ++i) {
    const std::uint32_t limb = limbs_[i];
    limbs_[i] = limb << part | carry;
    carry = limb >> (kLimbBits - part);
  }
  if (carry != 0) limbs_.push_back(carry);
}

void DyadicFraction::Reduce() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  if (limbs_.empty()) {
    exponent_ = 0;
    return;
  }
  std::size_t zeroLimbs = 0;
  while (limbs_[zeroLimbs] == 0) ++zeroLimbs;
  int shift = static_cast<int>(zeroLimbs) * kLimbBits + std::countr_zero(limbs_[zeroLimbs]);
  // The denominator cannot go below 2^0, so the exponent caps the shift: 6 / 2^3 becomes 3 / 2^2,
  // but 4 / 2^1 becomes 2 / 2^0 and keeps a factor of two.
  shift = std::min(shift, exponent_);
  if (shift == 0) return;
  exponent_ -= shift;
  const auto whole = static_cast<std::size_t>(shift / kLimbBits);
  const int part = shift % kLimbBits;
  limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
  if (part != 0) {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint32_t above = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
      limbs_[i] = limbs_[i] >> part | above << (kLimbBits - part);
    }
  }
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

DyadicFraction& DyadicFraction::operator+=(const DyadicFraction& other) {
  if (other.IsZero()) return *this;
  if (IsZero()) return *this = other;
  // Works on a copy, as aligning may shift the added numerator and `other` must stay unchanged.
  DyadicFraction added = other;
  // At most one of the two shifts runs, bringing the smaller exponent up to the larger: 1/2 + 1/8
  // becomes 4/8 + 1/8 = 5/8.
  if (added.exponent_ < exponent_) added.ShiftLeft(exponent_ - added.exponent_);
  if (exponent_ < added.exponent_) ShiftLeft(added.exponent_ - exponent_);
  exponent_ = added.exponent_ = std::max(exponent_, added.exponent_);
  if (limbs_.size() < added.limbs_.size()) limbs_.resize(added.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t sum = carry + limbs_[i] + (i < added.limbs_.size() ? added.limbs_[i] : 0);
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> kLimbBits;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  Reduce();
  return *this;
}

DyadicFraction& DyadicFraction::Halve() {
  if (!IsZero()) ++exponent_;
  return *this;
}

DyadicFraction DyadicFraction::Half() const {
  DyadicFraction half = *this;
  return half.Halve();
}

SlotCount DyadicFraction::Numerator() const {
  SlotCount numerator;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    // Two steps of 2^16 make the 2^32 of one limb, which a 32-bit factor cannot hold.
    numerator *= 1U << (kLimbBits / 2);
    numerator *= 1U << (kLimbBits / 2);
    numerator += SlotCount(limbs_[i]);
  }
  return numerator;
}

double DyadicFraction::ToDouble() const {
  // The top limbs hold more bits than a double keeps; the rest are below
  // its precision.
  double value = 0;
  // The top limb may hold a single bit, so three limbs guarantee 65 bits where two would guarantee
  // only 33, fewer than a double's 53.
  const std::size_t low = limbs_.size() > 3 ? limbs_.size() - 3 : 0;
  for (std::size_t i = limbs_.size(); i-- > low;) value = std::ldexp(value, kLimbBits) + limbs_[i];
  // The skipped limbs come back as 32 powers of two each: with 5 limbs, low is 2 and adds 64 to
  // the exponent.
  return std::ldexp(value, static_cast<int>(low) * kLimbBits - exponent_);
}

}  // namespace kinreach::ancestry
