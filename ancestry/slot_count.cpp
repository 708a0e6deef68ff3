/*
 * Carries out the arithmetic on counts that have outgrown 64 bits, and turns counts of any size
 * into digits, doubles and logarithms. The inline operators come here only when high_ is in use or
 * the 64-bit result overflows. Addition works in place, while subtraction and multiplication take
 * the value apart with AllLimbs and put it back with SetLimbs. Comparison of scaled counts and the
 * decimal digits write the shift out in full through ShiftedLimbs; the floating-point results need
 * only TopBits. Throughout, high_ must have no zero limb at its top, because its size alone
 * decides whether a value fits 64 bits and which of two is larger.
 */
#include "ancestry/slot_count.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace kinreach::ancestry {
namespace {

constexpr int kLimbBits = 32;
constexpr std::uint64_t kLimbBase = std::uint64_t{1} << kLimbBits;
constexpr int kLowLimbs = 2;  // the limbs that low_ holds
// The highest power of ten a limb holds: the digits are made nine at a time.
constexpr std::uint32_t kDecimalChunk = 1'000'000'000;
// Must equal the number of zeros in kDecimalChunk, as Decimal pads its chunks to this width.
constexpr int kDecimalChunkDigits = 9;

using Limbs = std::vector<std::uint32_t>;

int BitWidth(std::uint32_t limb) { return kLimbBits - std::countl_zero(limb); }

// Leaves zero as an empty vector, which is what ends the loop in Decimal.
void TrimTop(Limbs& limbs) {
  while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
}

}  // namespace

SlotCount SlotCount::PowerOfTwo(int n) {
  assert(n >= 0);
  SlotCount power;
  if (n < 64) {
    power.low_ = std::uint64_t{1} << n;
    return power;
  }
  // For n = 100, bit 36 above the low 64 falls in limb 1 at bit 4, so high_ becomes {0, 16}.
  power.high_.assign(static_cast<std::size_t>((n - 64) / kLimbBits) + 1, 0);
  power.high_.back() = std::uint32_t{1} << ((n - 64) % kLimbBits);
  return power;
}

SlotCount SlotCount::Scaled(Mantissa mantissa, int shift, bool inexact) {
  SlotCount count;
  count.SetLimbs({static_cast<std::uint32_t>(mantissa), static_cast<std::uint32_t>(mantissa >> kLimbBits),
                  static_cast<std::uint32_t>(mantissa >> 2 * kLimbBits),
                  static_cast<std::uint32_t>(mantissa >> 3 * kLimbBits)});
  // The paths taken when Fits64 holds read low_ and ignore shift_, so a shift on a small mantissa
  // would be lost.
  assert(shift >= 0 && (shift == 0 || !count.Fits64()));
  count.shift_ = shift;
  count.inexact_ = inexact;
  return count;
}

SlotCount::Limbs SlotCount::ShiftedLimbs() const {
  const Limbs limbs = AllLimbs();
  if (shift_ == 0 || limbs.empty()) return limbs;
  const int bits = shift_ % kLimbBits;
  // Whole limbs of the shift become zero limbs at the bottom: a shift of 35 gives one of them and
  // leaves 3 bits.
  Limbs shifted(static_cast<std::size_t>(shift_ / kLimbBits), 0);
  std::uint32_t carried = 0;
  for (const std::uint32_t limb : limbs) {
    // With no bits left over the limb is copied as it is, since shifting a 32-bit limb by 32 is
    // undefined.
    shifted.push_back(bits == 0 ? limb : limb << bits | carried);
    carried = bits == 0 ? 0 : limb >> (kLimbBits - bits);
  }
  // The top limb may have moved out entirely, as 0x80000000 does when shifted by 1; the carry then
  // becomes the new nonzero top.
  if (carried != 0) shifted.push_back(carried);
  return shifted;
}

std::strong_ordering SlotCount::CompareScaled(const SlotCount& a, const SlotCount& b) {
  const Limbs left = a.ShiftedLimbs();
  const Limbs right = b.ShiftedLimbs();
  // Neither side has a zero limb at the top, so the longer one is the greater.
  if (left.size() != right.size()) return left.size() <=> right.size();
  for (std::size_t i = left.size(); i-- > 0;) {
    if (left[i] != right[i]) return left[i] <=> right[i];
  }
  return std::strong_ordering::equal;
}

SlotCount::Limbs SlotCount::AllLimbs() const {
  // Zero low limbs stay in place under a wide value, so limb i always starts at bit 32 x i; zero
  // itself comes back empty.
  Limbs limbs{static_cast<std::uint32_t>(low_), static_cast<std::uint32_t>(low_ >> kLimbBits)};
  limbs.insert(limbs.end(), high_.begin(), high_.end());
  TrimTop(limbs);
  return limbs;
}

void SlotCount::SetLimbs(const Limbs& limbs) {
  const auto limb = [&](std::size_t i) { return i < limbs.size() ? std::uint64_t{limbs[i]} : 0; };
  low_ = limb(0) | limb(1) << kLimbBits;
  // The minimum keeps the start of the range from passing the end when there are fewer than two
  // limbs. shift_ and inexact_ are left as they were.
  high_.assign(limbs.begin() + std::min<std::size_t>(kLowLimbs, limbs.size()), limbs.end());
  TrimTop(high_);
}

SlotCount& SlotCount::AddWide(const SlotCount& other) {
  assert(IsWhole() && other.IsWhole());
  if (IsZero()) {  // the first count a walk adds into a cleared one: a copy into the room kept
    low_ = other.low_;
    high_ = other.high_;
    return *this;
  }
  // In place, as a walk of the generations adds wide counts again and
  // again; `other` may be this count itself, each limb read before it is
  // written.
  std::uint64_t carry = __builtin_add_overflow(low_, other.low_, &low_) ? 1 : 0;
  const std::size_t added = other.high_.size();
  if (high_.size() < added) high_.resize(added, 0);
  // Taken after the resize, which may move the limbs. When `other` is this count the sizes are
  // equal and nothing is resized.
  std::uint32_t* limbs = high_.data();
  const std::uint32_t* otherLimbs = other.high_.data();
  std::size_t i = 0;
  for (; i + 1 < added; i += 2) {  // two limbs at a time
    const auto pairAt = [](const std::uint32_t* at) { return at[0] | std::uint64_t{at[1]} << kLimbBits; };
    std::uint64_t sum = 0;
    const bool overflow = __builtin_add_overflow(pairAt(limbs + i), pairAt(otherLimbs + i), &sum);
    const bool carried = __builtin_add_overflow(sum, carry, &sum);
    limbs[i] = static_cast<std::uint32_t>(sum);
    limbs[i + 1] = static_cast<std::uint32_t>(sum >> kLimbBits);
    // Both cannot happen at once: a pair that overflowed leaves at most 2^64 - 2, which has room
    // for the carry.
    carry = overflow || carried ? 1 : 0;
  }
  for (; i < added; ++i) {
    const std::uint64_t sum = carry + limbs[i] + otherLimbs[i];
    limbs[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> kLimbBits;
  }
  // The carry runs on through this count's own higher limbs for as long as they wrap from all ones
  // to zero.
  for (; i < high_.size() && carry != 0; ++i) carry = ++limbs[i] == 0 ? 1 : 0;
  // 2^63 + 2^63 ends here with low_ at 0 and a single high limb of 1.
  if (carry != 0) high_.push_back(1);
  return *this;
}

SlotCount& SlotCount::SubtractWide(const SlotCount& other) {
  assert(IsWhole() && other.IsWhole());
  assert(*this >= other);
  Limbs limbs = AllLimbs();
  const Limbs taken = other.AllLimbs();
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    if (i >= taken.size() && borrow == 0) break;
    const std::uint64_t take = borrow + (i < taken.size() ? taken[i] : 0);
    // `take` can reach 2^32, hence its 64 bits. A limb of 3 less 5 borrows and leaves 2^32 - 2.
    borrow = limbs[i] < take ? 1 : 0;
    limbs[i] = static_cast<std::uint32_t>(borrow * kLimbBase + limbs[i] - take);
  }
  // Trims the top again, so a difference that fits 64 bits returns to the inline form.
  SetLimbs(limbs);
  return *this;
}

SlotCount& SlotCount::MultiplyWide(std::uint32_t factor) {
  assert(IsWhole());
  Limbs limbs = AllLimbs();
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs) {
    // Cannot overflow: the largest limb times the largest factor plus the largest carry is (2^32 -
    // 1) x 2^32.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> kLimbBits;
  }
  if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
  SetLimbs(limbs);
  return *this;
}

std::string SlotCount::Decimal() const {
  assert(!inexact_);
  if (Fits64()) return std::to_string(low_);
  // Divides the limbs by 10^9 again and again; the remainders are the
  // digits, nine at a time, least significant first.
  Limbs rest = ShiftedLimbs();
  std::vector<std::uint32_t> chunks;
  while (!rest.empty()) {
    std::uint64_t remainder = 0;
    for (std::size_t i = rest.size(); i-- > 0;) {
      // The remainder is below 10^9, so it fits above the limb and the quotient fits back into one
      // limb.
      const std::uint64_t value = (remainder << kLimbBits) | rest[i];
      rest[i] = static_cast<std::uint32_t>(value / kDecimalChunk);
      remainder = value % kDecimalChunk;
    }
    TrimTop(rest);
    chunks.push_back(static_cast<std::uint32_t>(remainder));
  }
  // There is at least one chunk, as zero has returned above. The top chunk is written without
  // padding.
  std::string digits = std::to_string(chunks.back());
  for (std::size_t i = chunks.size() - 1; i-- > 0;) {
    const std::string chunk = std::to_string(chunks[i]);
    // Puts back the zeros that to_string leaves out: a chunk of 42 becomes 000000042. 2^64 is
    // joined from 18, 446744073 and 709551616.
    digits += std::string(static_cast<std::size_t>(kDecimalChunkDigits) - chunk.size(), '0') + chunk;
  }
  return digits;
}

void SlotCount::TopBits(std::uint64_t& mantissa, int& exponent) const {
  // The bit set for the bits below is far beneath a double's 53, so a
  // double rounds the mantissa as it would the whole value.
  if (Fits64()) {
    mantissa = low_;
    exponent = 0;
    return;
  }
  const Limbs limbs = AllLimbs();
  // For 2^100 the width is 3 x 32 + 5 = 101 and the exponent 37, so the window starts at limb 1
  // and the mantissa comes out as 2^63.
  const int width = static_cast<int>(limbs.size() - 1) * kLimbBits + BitWidth(limbs.back());
  exponent = width - 64;
  // The top 64 bits lie within the three limbs from the one that holds bit
  // `exponent`.
  const auto low = static_cast<std::size_t>(exponent / kLimbBits);
  __extension__ typedef unsigned __int128 Window;
  Window window = 0;
  // The value can end before the third limb: at a width of 96 the window starts at limb 1 of 3.
  for (std::size_t i = std::min(limbs.size(), low + 3); i-- > low;) window = (window << kLimbBits) | limbs[i];
  mantissa = static_cast<std::uint64_t>(window >> (exponent % kLimbBits));
  const std::uint32_t belowInLow = limbs[low] & ((std::uint32_t{1} << (exponent % kLimbBits)) - 1);
  bool below = belowInLow != 0;
  for (std::size_t i = 0; i < low && !below; ++i) below = limbs[i] != 0;
  if (below || inexact_) mantissa |= 1;
  // Added last, because the exponent had to index the unshifted limbs until now.
  exponent += shift_;
}

double SlotCount::ToDouble() const {
  if (Fits64()) return static_cast<double>(low_);
  std::uint64_t mantissa = 0;
  int exponent = 0;
  TopBits(mantissa, exponent);
  return std::ldexp(static_cast<double>(mantissa), exponent);
}

int SlotCount::PowerOfTwoExponent() const {
  const auto singleBit = [](std::uint64_t bits) { return bits != 0 && (bits & (bits - 1)) == 0; };
  if (inexact_) return -1;
  if (Fits64()) return singleBit(low_) ? std::countr_zero(low_) : -1;
  // The top limb is never zero, so a single set bit can only be there.
  if (low_ != 0 || !singleBit(high_.back())) return -1;
  for (std::size_t i = 0; i + 1 < high_.size(); ++i) {
    if (high_[i] != 0) return -1;
  }
  return 64 + static_cast<int>(high_.size() - 1) * kLimbBits + std::countr_zero(high_.back()) + shift_;
}

double SlotCount::Log10() const {
  assert(!IsZero());
  std::uint64_t mantissa = 0;
  int exponent = 0;
  TopBits(mantissa, exponent);
  // Adding logarithms keeps the result finite where the value itself would be infinite as a
  // double.
  return static_cast<double>(std::log10(static_cast<long double>(mantissa)) +
                             exponent * std::log10(static_cast<long double>(2)));
}

double SlotCount::Ratio(const SlotCount& divisor) const {
  assert(!divisor.IsZero());
  std::uint64_t top = 0, bottom = 0;
  int topExponent = 0, bottomExponent = 0;
  TopBits(top, topExponent);
  divisor.TopBits(bottom, bottomExponent);
  // Both mantissas are exact to 63 bits or better, so their quotient in a
  // long double is within a few units of its last place: well inside a
  // double's 53 bits.
  const long double quotient = static_cast<long double>(top) / static_cast<long double>(bottom);
  // The exponents are subtracted before scaling, so two counts past a double's range still divide:
  // 2^2000 by 2^2001 gives 1 x 2^(1937 - 1938) = 0.5.
  return static_cast<double>(std::ldexp(quotient, topExponent - bottomExponent));
}

}  // namespace kinreach::ancestry
