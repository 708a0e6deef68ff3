#include "ancestry/kinship.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "ancestry/ancestor_order.h"

namespace kinreach::ancestry {
namespace {

constexpr int kWordBits = 64;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << (kWordBits - 1);
constexpr std::size_t kFirstTableSize = 1024;  // a power of two, as every size of the table
// Fibonacci hashing: the top bits of the key times 2^64 / the golden ratio.
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15ULL;

// sum = a + b (with the one of `one`), then halved; `words` words each.
// The sum stays below 2^(64 x words), as every kinship is below 1.
void HalfSum(const std::uint64_t* a, const std::uint64_t* b, bool one, std::uint64_t* sum, std::size_t words) {
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < words; ++i) {
    const std::uint64_t added = b[i] + (one && i + 1 == words ? kTopBit : 0);
    std::uint64_t word = 0;
    const bool over = __builtin_add_overflow(a[i], added, &word);
    const bool carried = __builtin_add_overflow(word, carry, &word);
    sum[i] = word;
    carry = over || carried ? 1 : 0;
  }
  for (std::size_t i = 0; i < words; ++i) sum[i] = sum[i] >> 1 | (i + 1 < words ? sum[i + 1] << (kWordBits - 1) : 0);
}

}  // namespace

Kinship::Kinship(Pedigree& pedigree, const std::vector<Individual>& starts)
    : fathers_(NumbersFor(pedigree, starts), 0), mothers_(fathers_.size(), 0), age_(fathers_.size(), 0) {
  const std::vector<Individual> order = ChildrenFirstOrder(pedigree, starts);
  // The generations from each individual up to its furthest ancestor,
  // parents first.
  std::vector<int> height(fathers_.size(), 0);
  int highest = 0;
  for (std::size_t i = order.size(); i-- > 0;) {
    const auto index = static_cast<std::size_t>(order[i]);
    const Parents parents = pedigree.ParentsOf(order[i]);
    fathers_[index] = parents.Of(ParentRole::Father);
    mothers_[index] = parents.Of(ParentRole::Mother);
    age_[index] = static_cast<int>(i);
    for (const Individual parent : parents) {
      height[index] = std::max(height[index], height[static_cast<std::size_t>(parent)] + 1);
    }
    highest = std::max(highest, height[index]);
  }
  words_ = static_cast<std::size_t>(2 * highest + 1) / kWordBits + 1;  // 2^(2h + 1) below 2^(64 x words - 1)
  zero_.assign(words_, 0);
}

std::uint64_t Kinship::Key(Individual a, Individual b) {
  if (a > b) std::swap(a, b);
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
}

std::size_t Kinship::PlaceOf(std::uint64_t key) const {
  const std::size_t mask = keys_.size() - 1;
  const int bits = std::countr_zero(keys_.size());
  std::size_t place = static_cast<std::size_t>((key * kHashFactor) >> (kWordBits - bits));
  while (keys_[place] != 0 && keys_[place] != key) place = (place + 1) & mask;
  return place;
}

std::uint64_t* Kinship::Keep(std::uint64_t key) {
  if (2 * (held_ + 1) > keys_.size()) {  // at most half full, so that a search ends soon
    const std::vector<std::uint64_t> keys = std::move(keys_);
    const std::vector<std::uint64_t> values = std::move(values_);
    keys_.assign(std::max(kFirstTableSize, 2 * keys.size()), 0);
    values_.assign(keys_.size() * words_, 0);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == 0) continue;
      const std::size_t place = PlaceOf(keys[i]);
      keys_[place] = keys[i];
      std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(i * words_), words_,
                  values_.begin() + static_cast<std::ptrdiff_t>(place * words_));
    }
  }
  const std::size_t place = PlaceOf(key);
  keys_[place] = key;
  ++held_;
  return values_.data() + place * words_;
}

const std::uint64_t* Kinship::Known(Individual a, Individual b) const {
  if (a == 0 || b == 0) return zero_.data();
  if (keys_.empty()) return nullptr;
  const std::size_t place = PlaceOf(Key(a, b));
  return keys_[place] == 0 ? nullptr : values_.data() + place * words_;
}

Kinship::Parts Kinship::PartsOf(Individual a, Individual b) const {
  if (age_[static_cast<std::size_t>(a)] > age_[static_cast<std::size_t>(b)]) std::swap(a, b);
  const auto index = static_cast<std::size_t>(a);  // a is the younger
  if (a == b) return {fathers_[index], mothers_[index], 0, 0, true};
  return {fathers_[index], b, mothers_[index], b, false};
}

DyadicFraction Kinship::Coefficient(Individual a, Individual b) {
  // The pairs still to work, each above the pairs it waits for; a pair is
  // worked once both of its parts are known.
  struct Waiting {
    Individual a, b;
    Parts parts;
  };
  std::vector<Waiting> waiting;
  if (Known(a, b) == nullptr) waiting.push_back({a, b, PartsOf(a, b)});
  std::vector<std::uint64_t> sum(words_);
  while (!waiting.empty()) {
    const Waiting pair = waiting.back();
    const Parts& parts = pair.parts;
    if (Known(pair.a, pair.b) != nullptr) {
      waiting.pop_back();
      continue;
    }
    const std::uint64_t* first = Known(parts.firstA, parts.firstB);
    const std::uint64_t* second = parts.same ? zero_.data() : Known(parts.secondA, parts.secondB);
    if (first == nullptr) waiting.push_back({parts.firstA, parts.firstB, PartsOf(parts.firstA, parts.firstB)});
    if (second == nullptr) waiting.push_back({parts.secondA, parts.secondB, PartsOf(parts.secondA, parts.secondB)});
    if (first == nullptr || second == nullptr) continue;
    HalfSum(first, second, parts.same, sum.data(), words_);  // before Keep, which may move the table
    std::copy(sum.begin(), sum.end(), Keep(Key(pair.a, pair.b)));
    waiting.pop_back();
  }
  const std::uint64_t* words = Known(a, b);
  return DyadicFraction(std::vector<std::uint64_t>(words, words + words_), static_cast<int>(words_) * kWordBits - 1);
}

DyadicFraction Kinship::Inbreeding(Individual individual) {
  const auto index = static_cast<std::size_t>(individual);
  return Coefficient(fathers_[index], mothers_[index]);
}

}  // namespace kinreach::ancestry
