#include "ancestry/ahnentafel_lines.h"

#include <algorithm>

#include "ancestry/ancestor_order.h"

namespace kinreach::ancestry {
namespace {

constexpr int kWordBits = 64;
constexpr int kShortenedFirstSteps = 3;  // a shortened line keeps its first three steps
constexpr int kShortenedLastSteps = 2;   // and its last two
constexpr int kChunkSteps = 31;          // steps whose bits fit a factor of 32 bits, 2^31

std::string_view StepWord(ParentRole role) { return role == ParentRole::Father ? "father" : "mother"; }

// The steps from `from` to below `to` in words, each followed by "'s ".
std::string StepsInWords(const AhnentafelNumber& number, int from, int to) {
  std::string words;
  for (int i = from; i < to; ++i) {
    if (!words.empty()) words += "'s ";
    words += StepWord(number.Step(i));
  }
  return words;
}

}  // namespace

AhnentafelNumber AhnentafelNumber::Parent(ParentRole role) const {
  AhnentafelNumber parent = *this;
  const int i = steps_;
  if (i % kWordBits == 0) parent.bits_.push_back(0);
  if (role == ParentRole::Mother) parent.bits_.back() |= std::uint64_t{1} << (kWordBits - 1 - i % kWordBits);
  ++parent.steps_;
  return parent;
}

ParentRole AhnentafelNumber::Step(int i) const {
  const std::uint64_t word = bits_[static_cast<std::size_t>(i / kWordBits)];
  return (word >> (kWordBits - 1 - i % kWordBits) & 1) != 0 ? ParentRole::Mother : ParentRole::Father;
}

SlotCount AhnentafelNumber::Value() const {
  // The steps are the number's bits below its leading one, the first step
  // highest: taken a chunk of them at a time, so that a number of many
  // words costs one wide product a chunk, not one a step.
  SlotCount value(1);
  for (int i = 0; i < steps_; i += kChunkSteps) {
    const int chunk = std::min(kChunkSteps, steps_ - i);
    std::uint32_t bits = 0;
    for (int j = i; j < i + chunk; ++j) bits = bits << 1 | (Step(j) == ParentRole::Mother ? 1U : 0U);
    value *= std::uint32_t{1} << chunk;
    value += SlotCount(bits);
  }
  return value;
}

std::strong_ordering operator<=>(const AhnentafelNumber& a, const AhnentafelNumber& b) {
  if (a.steps_ != b.steps_) return a.steps_ <=> b.steps_;
  return a.bits_ <=> b.bits_;
}

std::string LineWords(const AhnentafelNumber& number) {
  const int steps = number.Steps();
  if (steps == 0) return "the individual itself";
  if (steps <= kWholeLineSteps) return StepsInWords(number, 0, steps);
  return StepsInWords(number, 0, kShortenedFirstSteps) + "'s \u2026 " +
         StepsInWords(number, steps - kShortenedLastSteps, steps) + " (" + std::to_string(steps) + " steps)";
}

AhnentafelLines::AhnentafelLines(Pedigree& pedigree, Individual start, std::size_t kept) {
  kept = std::max<std::size_t>(kept, 1);
  numbers_.resize(NumbersFor(pedigree, {start}));
  numbers_[static_cast<std::size_t>(start)] = {{AhnentafelNumber()}, SlotCount(1)};
  for (const Individual child : ChildrenFirstOrder(pedigree, {start})) {
    const AncestorNumbers& of = numbers_[static_cast<std::size_t>(child)];
    const Parents parents = pedigree.ParentsOf(child);
    for (int p = 0; p < parents.count; ++p) {
      const auto which = static_cast<std::size_t>(p);
      AncestorNumbers& parent = numbers_[static_cast<std::size_t>(parents.individuals[which])];
      parent.count += of.count;
      for (const AhnentafelNumber& number : of.lowest) parent.lowest.push_back(number.Parent(parents.roles[which]));
      std::sort(parent.lowest.begin(), parent.lowest.end());
      if (parent.lowest.size() > kept) parent.lowest.resize(kept);
    }
  }
}

const AncestorNumbers& AhnentafelLines::Of(Individual individual) const {
  const auto index = static_cast<std::size_t>(individual);
  return individual > 0 && index < numbers_.size() ? numbers_[index] : none_;
}

}  // namespace kinreach::ancestry
