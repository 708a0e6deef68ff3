// Test support: a pedigree held in memory, each individual given its
// parents by hand, for the walk and the analysis without record files.
#pragma once

#include <cstddef>
#include <vector>

#include "ancestry/pedigree.h"

namespace kinreach::test_support {

// Individuals 1 to numbers - 1, each given its parents: the first given is
// the father, the second the mother.
class MemoryPedigree final : public ancestry::Pedigree {
 public:
  explicit MemoryPedigree(std::size_t numbers) : parents_(numbers) {}

  void Give(ancestry::Individual child, std::vector<ancestry::Individual> parents) {
    ancestry::Parents& of = parents_[static_cast<std::size_t>(child)];
    for (const ancestry::Individual parent : parents) of.individuals[static_cast<std::size_t>(of.count++)] = parent;
  }
  // The father and the mother by their roles, 0 for one not recorded.
  void GiveFatherAndMother(ancestry::Individual child, ancestry::Individual father, ancestry::Individual mother) {
    ancestry::Parents& of = parents_[static_cast<std::size_t>(child)];
    of = ancestry::Parents();
    const auto add = [&](ancestry::Individual parent, ancestry::ParentRole role) {
      if (parent == 0) return;
      of.individuals[static_cast<std::size_t>(of.count)] = parent;
      of.roles[static_cast<std::size_t>(of.count++)] = role;
    };
    add(father, ancestry::ParentRole::Father);
    add(mother, ancestry::ParentRole::Mother);
  }

  std::size_t ParentNumbers() const override { return parents_.size(); }
  ancestry::Parents ParentsOf(ancestry::Individual individual) override {
    const auto index = static_cast<std::size_t>(individual);
    return index < parents_.size() ? parents_[index] : ancestry::Parents();
  }

 private:
  std::vector<ancestry::Parents> parents_;
};

// Generation g >= 2 is 2g - 2 and 2g - 1, both children of the two of
// generation g + 1, up to generation `deepest`: two individuals repeated,
// generation g holding 2^(g-1) slots.
inline MemoryPedigree Doubling(int deepest) {
  MemoryPedigree pedigree(static_cast<std::size_t>(2 * deepest));
  for (int g = 1; g < deepest; ++g) {
    for (const ancestry::Individual child : {2 * g - 2, 2 * g - 1}) {
      if (child >= 1) pedigree.Give(child, {2 * g, 2 * g + 1});
    }
  }
  return pedigree;
}

// Individual k's parents are k + 1 and k + 2, up to k = n; n + 1 and n + 2
// have none. Generation g holds g to 2g - 1, with slots of binomial sums
// (about 0.7 g bits), until the lines end at the top of the ladder.
inline MemoryPedigree Ladder(int n) {
  MemoryPedigree pedigree(static_cast<std::size_t>(n + 3));
  for (ancestry::Individual k = 1; k <= n; ++k) pedigree.Give(k, {k + 1, k + 2});
  return pedigree;
}

}  // namespace kinreach::test_support
