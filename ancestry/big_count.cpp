#include "ancestry/big_count.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace kinreach::ancestry {
namespace {

constexpr int kLimbBits = 32;
constexpr std::uint64_t kLimbBase = std::uint64_t{1} << kLimbBits;
// The highest power of ten a limb holds: the digits are made nine at a time.
constexpr std::uint32_t kDecimalChunk = 1'000'000'000;
constexpr int kDecimalChunkDigits = 9;

int BitWidth(std::uint32_t limb) { return kLimbBits - std::countl_zero(limb); }

}  // namespace

BigCount::BigCount(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= kLimbBits;
  }
}

BigCount BigCount::PowerOfTwo(int n) {
  assert(n >= 0);
  BigCount power;
  power.limbs_.assign(static_cast<std::size_t>(n / kLimbBits) + 1, 0);
  power.limbs_.back() = std::uint32_t{1} << (n % kLimbBits);
  return power;
}

BigCount& BigCount::operator+=(const BigCount& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    if (i >= other.limbs_.size() && carry == 0) break;
    const std::uint64_t sum = carry + limbs_[i] + (i < other.limbs_.size() ? other.limbs_[i] : 0);
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> kLimbBits;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  return *this;
}

BigCount& BigCount::operator-=(const BigCount& other) {
  assert(*this >= other);
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    if (i >= other.limbs_.size() && borrow == 0) break;
    const std::uint64_t taken = borrow + (i < other.limbs_.size() ? other.limbs_[i] : 0);
    borrow = limbs_[i] < taken ? 1 : 0;
    limbs_[i] = static_cast<std::uint32_t>(borrow * kLimbBase + limbs_[i] - taken);
  }
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  return *this;
}

BigCount& BigCount::operator*=(std::uint32_t factor) {
  if (factor == 0) {
    limbs_.clear();
    return *this;
  }
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> kLimbBits;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  return *this;
}

std::strong_ordering operator<=>(const BigCount& a, const BigCount& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

std::string BigCount::Decimal() const {
  if (IsZero()) return "0";
  // Divides a copy by 10^9 again and again; the remainders are the digits,
  // nine at a time, least significant first.
  std::vector<std::uint32_t> rest = limbs_;
  std::vector<std::uint32_t> chunks;
  while (!rest.empty()) {
    std::uint64_t remainder = 0;
    for (std::size_t i = rest.size(); i-- > 0;) {
      const std::uint64_t value = (remainder << kLimbBits) | rest[i];
      rest[i] = static_cast<std::uint32_t>(value / kDecimalChunk);
      remainder = value % kDecimalChunk;
    }
    while (!rest.empty() && rest.back() == 0) rest.pop_back();
    chunks.push_back(static_cast<std::uint32_t>(remainder));
  }
  std::string digits = std::to_string(chunks.back());
  for (std::size_t i = chunks.size() - 1; i-- > 0;) {
    const std::string chunk = std::to_string(chunks[i]);
    digits += std::string(static_cast<std::size_t>(kDecimalChunkDigits) - chunk.size(), '0') + chunk;
  }
  return digits;
}

void BigCount::TopBits(std::uint64_t& mantissa, int& exponent) const {
  // The bit set for the bits below is far beneath a double's 53, so a
  // double rounds the mantissa as it would the whole value.
  if (IsZero()) {
    mantissa = 0;
    exponent = 0;
    return;
  }
  const int width = static_cast<int>(limbs_.size() - 1) * kLimbBits + BitWidth(limbs_.back());
  if (width <= 64) {
    mantissa = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) mantissa = (mantissa << kLimbBits) | limbs_[i];
    exponent = 0;
    return;
  }
  exponent = width - 64;
  // The top 64 bits lie within the three limbs from the one that holds bit
  // `exponent`.
  const auto low = static_cast<std::size_t>(exponent / kLimbBits);
  __extension__ typedef unsigned __int128 Window;
  Window window = 0;
  for (std::size_t i = std::min(limbs_.size(), low + 3); i-- > low;) window = (window << kLimbBits) | limbs_[i];
  mantissa = static_cast<std::uint64_t>(window >> (exponent % kLimbBits));
  const std::uint32_t belowInLow = limbs_[low] & ((std::uint32_t{1} << (exponent % kLimbBits)) - 1);
  bool below = belowInLow != 0;
  for (std::size_t i = 0; i < low && !below; ++i) below = limbs_[i] != 0;
  if (below) mantissa |= 1;
}

double BigCount::ToDouble() const {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  TopBits(mantissa, exponent);
  return std::ldexp(static_cast<double>(mantissa), exponent);
}

double BigCount::Ratio(const BigCount& divisor) const {
  assert(!divisor.IsZero());
  std::uint64_t top = 0, bottom = 0;
  int topExponent = 0, bottomExponent = 0;
  TopBits(top, topExponent);
  divisor.TopBits(bottom, bottomExponent);
  // Both mantissas are exact to 63 bits or better, so their quotient in a
  // long double is within a few units of its last place: well inside a
  // double's 53 bits.
  const long double quotient = static_cast<long double>(top) / static_cast<long double>(bottom);
  return static_cast<double>(std::ldexp(quotient, topExponent - bottomExponent));
}

}  // namespace kinreach::ancestry
