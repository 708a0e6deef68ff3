// A count of slots kept to its top bits, for the figures that are written
// short: a ladder of 16 000 generations holds counts of some 11 000 bits in
// every one of its thousands of individuals, and adding them exactly costs
// about 10^10 limb additions, where three significant digits are all that
// is written. A count of up to kRoundedBits bits is exact; a larger one
// keeps its top kRoundedBits bits, the power of two they stand at, and
// whether any bit dropped below them was set. Nothing is allocated.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "ancestry/slot_count.h"

namespace kinreach::ancestry {

// The bits a rounded count keeps. Every count below 2^128 (39 digits) is
// exact, so every count written whole (up to 20 digits) is; a larger one is
// truncated by less than 2^-127 of itself at each addition, so its three
// leading digits hold through tens of thousands of generations, far past
// the long double its logarithm is then taken in.
inline constexpr int kRoundedBits = 128;

class RoundedCount {
 public:
  RoundedCount() = default;
  explicit RoundedCount(std::uint64_t value) : low_(value) {}

  static RoundedCount PowerOfTwo(int n) {
    assert(n >= 0);
    RoundedCount power;
    const int top = n < kRoundedBits ? n : kRoundedBits - 1;
    power.SetMantissa(Mantissa{1} << top);
    power.shift_ = n - top;
    return power;
  }

  RoundedCount& operator+=(const RoundedCount& other) {
    Mantissa mantissa = TheMantissa();
    const Mantissa added = AlignedWith(other, mantissa);
    Mantissa sum = mantissa + added;
    if (sum < added) {  // carried out of the top bit: keep the top kRoundedBits of the kRoundedBits + 1
      inexact_ = inexact_ || (sum & 1) != 0;
      sum = (sum >> 1) | Mantissa{1} << (kRoundedBits - 1);
      ++shift_;
    }
    SetMantissa(sum);
    return *this;
  }
  // Takes a count not greater than this one. The difference is exact when
  // both counts are and no bit of either is dropped to bring them to one
  // power of two; a difference that is not can be far off where the two are
  // close, so the analysis keeps one only where it is exact.
  RoundedCount& operator-=(const RoundedCount& other) {
    Mantissa mantissa = TheMantissa();
    const Mantissa taken = AlignedWith(other, mantissa);
    mantissa = taken <= mantissa ? mantissa - taken : 0;
    // What the difference leaves of the top bits comes back from the
    // shift, so that a count below 2^kRoundedBits is never shifted.
    const int room = mantissa == 0 ? shift_ : LeadingZeros(mantissa);
    const int up = room < shift_ ? room : shift_;
    if (up > 0) mantissa = up < kRoundedBits ? mantissa << up : 0;
    shift_ -= up;
    SetMantissa(mantissa);
    return *this;
  }

  bool IsZero() const { return low_ == 0 && high_ == 0; }
  bool IsExact() const { return !inexact_; }
  void Reset() { *this = RoundedCount(); }
  SlotCount ToSlotCount() const { return SlotCount::Scaled(TheMantissa(), shift_, inexact_); }

 private:
  using Mantissa = SlotCount::Mantissa;
  static_assert(sizeof(Mantissa) * 8 == kRoundedBits);

  Mantissa TheMantissa() const { return Mantissa{high_} << 64 | low_; }
  void SetMantissa(Mantissa mantissa) {
    low_ = static_cast<std::uint64_t>(mantissa);
    high_ = static_cast<std::uint64_t>(mantissa >> 64);
  }
  static int LeadingZeros(Mantissa mantissa) {
    const auto high = static_cast<std::uint64_t>(mantissa >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(mantissa));
  }
  // mantissa >> bits, `inexact` set when a bit dropped was.
  static Mantissa Dropped(Mantissa mantissa, int bits, bool& inexact) {
    if (bits >= kRoundedBits) {
      inexact = inexact || mantissa != 0;
      return 0;
    }
    inexact = inexact || (mantissa & ((Mantissa{1} << bits) - 1)) != 0;
    return mantissa >> bits;
  }
  // Brings `mine` (this count's mantissa) and other's mantissa, which it
  // returns, to the greater of the two shifts, which this count takes.
  Mantissa AlignedWith(const RoundedCount& other, Mantissa& mine) {
    Mantissa theirs = other.TheMantissa();
    if (other.shift_ > shift_) {
      mine = Dropped(mine, other.shift_ - shift_, inexact_);
      shift_ = other.shift_;
    } else if (shift_ > other.shift_) {
      theirs = Dropped(theirs, shift_ - other.shift_, inexact_);
    }
    inexact_ = inexact_ || other.inexact_;
    return theirs;
  }

  // The value is the mantissa x 2^shift_, its halves apart so that a
  // generation of thousands of counts is a quarter smaller.
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
  int shift_ = 0;
  bool inexact_ = false;   // a bit below the mantissa's lowest was set and dropped
};

}  // namespace kinreach::ancestry
