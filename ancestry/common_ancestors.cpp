/*
 * Finds the ancestors common to two individuals from two upward walks and one sweep. StepsFrom
 * fills a table per individual, indexed by number, and whoever is reached in both tables is
 * shared. The sweep takes children first, counts the shared and keeps as nearest those that no
 * shared individual below has marked. After sorting, a last pass over the same order looks for a
 * child whose parents are the first of the nearest and another at equal steps.
 */
#include "ancestry/common_ancestors.h"

#include <algorithm>
#include <cstddef>

#include "ancestry/ancestor_order.h"

namespace kinreach::ancestry {
namespace {

constexpr int kNotReached = -1;

// The fewest steps from `start` up to each individual of its ancestry, by
// generations: the first generation each stands in, less one.
std::vector<int> StepsFrom(Pedigree& pedigree, Individual start, std::size_t numbers) {
  std::vector<int> steps(numbers, kNotReached);
  std::vector<Individual> generation{start};
  steps[static_cast<std::size_t>(start)] = 0;
  for (int step = 1; !generation.empty(); ++step) {
    std::vector<Individual> next;
    for (const Individual child : generation) {
      for (const Individual parent : pedigree.ParentsOf(child)) {
        // Generations are taken one step at a time, so the first visit already has the fewest
        // steps. A later visit by a longer line must neither overwrite them nor expand the parent
        // again.
        if (steps[static_cast<std::size_t>(parent)] != kNotReached) continue;
        steps[static_cast<std::size_t>(parent)] = step;
        next.push_back(parent);
      }
    }
    generation = std::move(next);
  }
  return steps;
}

}  // namespace

CommonAncestry FindCommonAncestors(Pedigree& pedigree, Individual first, Individual second) {
  const std::size_t numbers = NumbersFor(pedigree, {first, second});
  const std::vector<int> fromFirst = StepsFrom(pedigree, first, numbers);
  const std::vector<int> fromSecond = StepsFrom(pedigree, second, numbers);
  const auto shared = [&](Individual individual) {
    const auto index = static_cast<std::size_t>(individual);
    return fromFirst[index] != kNotReached && fromSecond[index] != kNotReached;
  };
  // Children first, every shared ancestor marks each ancestor above it as
  // shared through it.
  const std::vector<Individual> order = ChildrenFirstOrder(pedigree, {first, second});
  std::vector<bool> above(numbers, false);
  CommonAncestry ancestry;
  for (const Individual individual : order) {
    const bool common = shared(individual);
    if (common) ++ancestry.all;
    // Children come first, so every mark on an individual is set before it is looked at. For
    // siblings with father F, mother M and F's father G, F and M are kept at 1 and 1 step, F marks
    // G, and G only raises the total to 3.
    if (common && !above[static_cast<std::size_t>(individual)]) {
      ancestry.nearest.push_back({individual, fromFirst[static_cast<std::size_t>(individual)],
                                  fromSecond[static_cast<std::size_t>(individual)]});
    }
    // An individual only one side reaches passes no mark, or its shared parents would be lost from
    // the nearest.
    if (!common && !above[static_cast<std::size_t>(individual)]) continue;
    for (const Individual parent : pedigree.ParentsOf(individual)) above[static_cast<std::size_t>(parent)] = true;
  }
  std::sort(ancestry.nearest.begin(), ancestry.nearest.end(), [](const CommonAncestor& a, const CommonAncestor& b) {
    const int sumA = a.stepsFromFirst + a.stepsFromSecond, sumB = b.stepsFromFirst + b.stepsFromSecond;
    if (sumA != sumB) return sumA < sumB;
    if (a.stepsFromFirst != b.stepsFromFirst) return a.stepsFromFirst < b.stepsFromFirst;
    return a.individual < b.individual;
  });
  if (ancestry.nearest.empty()) return ancestry;
  const CommonAncestor& nearest = ancestry.nearest.front();
  // The steps must agree side by side, not just in sum: 1 and 2 do not match 2 and 1.
  const auto asNear = [&](Individual partner) {
    return std::any_of(ancestry.nearest.begin() + 1, ancestry.nearest.end(), [&](const CommonAncestor& other) {
      return other.individual == partner && other.stepsFromFirst == nearest.stepsFromFirst &&
             other.stepsFromSecond == nearest.stepsFromSecond;
    });
  };
  for (const Individual child : order) {
    const Parents parents = pedigree.ParentsOf(child);
    if (parents.count < 2) continue;
    const Individual a = parents.individuals[0], b = parents.individuals[1];
    if ((a == nearest.individual && asNear(b)) || (b == nearest.individual && asNear(a))) ancestry.withPartner = true;
  }
  return ancestry;
}

}  // namespace kinreach::ancestry
