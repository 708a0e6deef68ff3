#include "ancestry/kinship.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "ancestry/ancestor_order.h"

namespace kinreach::ancestry {
namespace {

constexpr int kWordBits = 64;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << (kWordBits - 1);
constexpr std::size_t kFirstRowSize = 16;  // a power of two, as every size of a row
// Fibonacci hashing: the top bits of the key times 2^32 / the golden ratio.
constexpr std::uint32_t kHashFactor = 0x9E3779B9U;

constexpr int kKeyShift = 32;  // an entry of a row: the key above the value
// Room made at first for the pairs' values, as the pairs met in pedigrees
// of heavy collapse run to some dozens for each individual.
constexpr std::size_t kPairsForeseen = 32;
constexpr std::size_t kMostPairsForeseen = std::size_t{1} << 20;

// The place in `entries` (a power of two of them, not none) of the entry
// of `key`, or of the free entry where it would go.
std::size_t PlaceIn(const std::vector<std::uint64_t>& entries, std::uint32_t key) {
  const std::size_t mask = entries.size() - 1;
  const int bits = std::countr_zero(entries.size());
  std::size_t place = (key * kHashFactor) >> (32 - bits);
  while (entries[place] != 0 && entries[place] >> kKeyShift != key) place = (place + 1) & mask;
  return place;
}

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
    : places_(NumbersFor(pedigree, starts), kNone) {
  // The generations from each individual up to its furthest ancestor,
  // parents first in a children-first order.
  std::vector<Individual> order = ChildrenFirstOrder(pedigree, starts);
  std::vector<int> heights(places_.size(), 0);
  const auto heightOf = [&](Individual individual) -> int& { return heights[static_cast<std::size_t>(individual)]; };
  int highest = 0;
  for (std::size_t i = order.size(); i-- > 0;) {
    for (const Individual parent : pedigree.ParentsOf(order[i])) {
      heightOf(order[i]) = std::max(heightOf(order[i]), heightOf(parent) + 1);
    }
    highest = std::max(highest, heightOf(order[i]));
  }
  // The lines from the starts to each individual, children first, counted
  // up to two.
  std::vector<std::uint8_t> lines(places_.size(), 0);
  const auto linesOf = [&](Individual individual) -> std::uint8_t& {
    return lines[static_cast<std::size_t>(individual)];
  };
  for (const Individual start : starts) {
    if (start > 0) linesOf(start) = static_cast<std::uint8_t>(std::min(2, linesOf(start) + 1));
  }
  for (const Individual child : order) {
    for (const Individual parent : pedigree.ParentsOf(child)) {
      linesOf(parent) = static_cast<std::uint8_t>(std::min(2, linesOf(parent) + linesOf(child)));
    }
  }
  // The places: the most generations above first, as an ancestor has fewer
  // than each of its descendants. Taking apart first the one of a pair with
  // more keeps the two of every pair met near one height, so that the
  // pairs met are fewer (two thirds of a children-first order's where
  // cousins marry cousins over fifty generations).
  std::stable_sort(order.begin(), order.end(), [&](Individual a, Individual b) { return heightOf(a) > heightOf(b); });
  for (std::size_t i = 0; i < order.size(); ++i) places_[static_cast<std::size_t>(order[i])] = static_cast<Place>(i);
  fathers_.assign(order.size(), kNone);
  mothers_.assign(order.size(), kNone);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Parents parents = pedigree.ParentsOf(order[i]);
    fathers_[i] = PlaceOf(parents.Of(ParentRole::Father));
    mothers_[i] = PlaceOf(parents.Of(ParentRole::Mother));
  }
  // Whether two lines or more reach an individual or one of its ancestors,
  // parents first: an ancestor has a higher place.
  starts_.assign(order.size(), false);
  for (const Individual start : starts) {
    if (PlaceOf(start) != kNone) starts_[PlaceOf(start)] = true;
  }
  twoLinesAbove_.assign(order.size(), false);
  for (std::size_t place = order.size(); place-- > 0;) {
    twoLinesAbove_[place] = lines[static_cast<std::size_t>(order[place])] >= 2 ||
                            (fathers_[place] != kNone && twoLinesAbove_[fathers_[place]]) ||
                            (mothers_[place] != kNone && twoLinesAbove_[mothers_[place]]);
  }
  words_ = static_cast<std::size_t>(2 * highest + 1) / kWordBits + 1;  // 2^(2h + 1) below 2^(64 x words - 1)
  values_.reserve(words_ * std::min(kPairsForeseen * order.size(), kMostPairsForeseen));
  values_.assign(words_, 0);
  rows_.resize(order.size());
}

Kinship::Place Kinship::PlaceOf(Individual individual) const {
  const auto index = static_cast<std::size_t>(individual);
  return individual > 0 && index < places_.size() ? places_[index] : kNone;
}

Kinship::Value Kinship::Find(Place a, Place b) const {
  if (a == kNone || b == kNone) return 0;
  if (a > b) std::swap(a, b);
  const Row& row = rows_[b];
  if (row.held == 0) return kUnknown;
  const std::uint64_t entry = row.entries[PlaceIn(row.entries, a + 1)];
  return entry == 0 ? kUnknown : static_cast<Value>(entry);
}

void Kinship::Keep(Place a, Place b, Value value) {
  Row& row = rows_[b];
  if (2 * (row.held + 1) > row.entries.size()) {  // at most half full, so that a search ends soon
    const std::vector<std::uint64_t> entries = std::move(row.entries);
    row.entries.assign(std::max(kFirstRowSize, 2 * entries.size()), 0);
    for (const std::uint64_t entry : entries) {
      if (entry != 0) row.entries[PlaceIn(row.entries, static_cast<std::uint32_t>(entry >> kKeyShift))] = entry;
    }
  }
  row.entries[PlaceIn(row.entries, a + 1)] = std::uint64_t{a + 1} << kKeyShift | value;
  ++row.held;
}

Kinship::Parts Kinship::PartsOf(Place a, Place b) const {
  if (a > b) std::swap(a, b);  // a is the younger
  if (a == b) return {fathers_[a], mothers_[a], kNone, kNone, true};
  return {fathers_[a], b, mothers_[a], b, false};
}

DyadicFraction Kinship::Coefficient(Individual a, Individual b) {
  const Place placeA = PlaceOf(a), placeB = PlaceOf(b);
  const bool twoStarts = placeA != kNone && placeB != kNone && starts_[placeA] && starts_[placeB];
  return CoefficientOf(placeA, placeB, twoStarts);
}

DyadicFraction Kinship::Inbreeding(Individual individual) {
  const Place place = PlaceOf(individual);
  return place == kNone ? DyadicFraction() : CoefficientOf(fathers_[place], mothers_[place], true);
}

Kinship::Value Kinship::Known(Place a, Place b, bool ownLines) const {
  if (ownLines && a != b && a != kNone && b != kNone && !(twoLinesAbove_[a] && twoLinesAbove_[b])) return 0;
  return Find(a, b);
}

DyadicFraction Kinship::CoefficientOf(Place placeA, Place placeB, bool ownLines) {
  Value found = Known(placeA, placeB, ownLines);
  // The pairs being worked, each waiting for the one above it, which is a
  // part of it; a pair is worked once both of its parts are known. No pair
  // stands twice on the path, which would then have to wait for itself.
  // The parts of a pair of lines of their own are too; so are the parents
  // of one individual, the parts of phi(a, a).
  struct Step {
    Place a, b;
    Parts parts;
    bool partsOwnLines;
    Value first = kUnknown, second = kUnknown;
  };
  const auto stepOf = [this](Place a, Place b, bool own) {
    const Parts parts = PartsOf(a, b);
    return Step{a, b, parts, parts.same || own};
  };
  std::vector<Step> path;
  if (found == kUnknown) path.push_back(stepOf(placeA, placeB, ownLines));
  while (!path.empty()) {
    Step& step = path.back();
    const Parts parts = step.parts;
    const bool own = step.partsOwnLines;
    if (step.first == kUnknown) step.first = Known(parts.firstA, parts.firstB, own);
    if (step.first == kUnknown) {
      path.push_back(stepOf(parts.firstA, parts.firstB, own));
      continue;
    }
    if (step.second == kUnknown) step.second = parts.same ? 0 : Known(parts.secondA, parts.secondB, own);
    if (step.second == kUnknown) {
      path.push_back(stepOf(parts.secondA, parts.secondB, own));
      continue;
    }
    const auto value = static_cast<Value>(values_.size() / words_);
    values_.resize(values_.size() + words_);
    HalfSum(WordsOf(step.first), WordsOf(step.second), parts.same, values_.data() + value * words_, words_);
    Keep(std::min(step.a, step.b), std::max(step.a, step.b), value);
    path.pop_back();
    found = value;
    if (path.empty()) break;
    Step& waiting = path.back();
    (waiting.first == kUnknown ? waiting.first : waiting.second) = value;
  }
  const std::uint64_t* words = WordsOf(found);
  return DyadicFraction(std::vector<std::uint64_t>(words, words + words_), static_cast<int>(words_) * kWordBits - 1);
}

}  // namespace kinreach::ancestry
