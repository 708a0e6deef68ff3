#include "ancestry/kinship.h"

#include <utility>

#include "ancestry/ancestor_order.h"

namespace kinreach::ancestry {

Kinship::Kinship(Pedigree& pedigree, const std::vector<Individual>& starts)
    : pedigree_(pedigree), age_(NumbersFor(pedigree, starts), 0) {
  const std::vector<Individual> order = ChildrenFirstOrder(pedigree, starts);
  for (std::size_t i = 0; i < order.size(); ++i) age_[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
}

std::uint64_t Kinship::Key(Individual a, Individual b) {
  if (a > b) std::swap(a, b);
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
}

const DyadicFraction* Kinship::Known(Individual a, Individual b) const {
  if (a == 0 || b == 0) return &zero_;
  const auto found = worked_.find(Key(a, b));
  return found == worked_.end() ? nullptr : &found->second;
}

Kinship::Parts Kinship::PartsOf(Individual a, Individual b) {
  if (a == b) {
    const Parents parents = pedigree_.ParentsOf(a);
    return {parents.Of(ParentRole::Father), parents.Of(ParentRole::Mother), 0, 0, true};
  }
  if (age_[static_cast<std::size_t>(a)] > age_[static_cast<std::size_t>(b)]) std::swap(a, b);
  const Parents parents = pedigree_.ParentsOf(a);  // a is the younger
  return {parents.Of(ParentRole::Father), b, parents.Of(ParentRole::Mother), b, false};
}

DyadicFraction Kinship::Coefficient(Individual a, Individual b) {
  if (const DyadicFraction* known = Known(a, b)) return *known;
  // The pairs still to work, each above the pairs it waits for; a pair is
  // worked once both of its parts are known.
  std::vector<std::pair<Individual, Individual>> waiting{{a, b}};
  while (!waiting.empty()) {
    const auto [x, y] = waiting.back();
    if (Known(x, y) != nullptr) {
      waiting.pop_back();
      continue;
    }
    const Parts parts = PartsOf(x, y);
    const DyadicFraction* first = Known(parts.firstA, parts.firstB);
    const DyadicFraction* second = parts.same ? &zero_ : Known(parts.secondA, parts.secondB);
    if (first == nullptr) waiting.emplace_back(parts.firstA, parts.firstB);
    if (second == nullptr) waiting.emplace_back(parts.secondA, parts.secondB);
    if (first == nullptr || second == nullptr) continue;
    const DyadicFraction sum = parts.same ? DyadicFraction(1, 0) + *first : *first + *second;
    worked_[Key(x, y)] = sum.Half();
    waiting.pop_back();
  }
  return *Known(a, b);
}

DyadicFraction Kinship::Inbreeding(Individual individual) {
  const Parents parents = pedigree_.ParentsOf(individual);
  return Coefficient(parents.Of(ParentRole::Father), parents.Of(ParentRole::Mother));
}

}  // namespace kinreach::ancestry
