/*
 * Walks the ancestries of all the starts with a path kept on the heap, so a deep pedigree does not
 * deepen the call stack. One table of marks, sized by NumbersFor, serves every start, so shared
 * ancestors are walked once.
 */
#include "ancestry/ancestor_order.h"

#include <algorithm>

namespace kinreach::ancestry {

std::size_t NumbersFor(const Pedigree& pedigree, const std::vector<Individual>& starts) {
  std::size_t numbers = pedigree.ParentNumbers();
  // The table is indexed by the individual itself, so a start of 9 needs 10 entries.
  for (const Individual start : starts) numbers = std::max(numbers, static_cast<std::size_t>(start) + 1);
  return numbers;
}

std::vector<Individual> ChildrenFirstOrder(Pedigree& pedigree, const std::vector<Individual>& starts) {
  // A depth-first walk up the parents writes each individual down once all
  // its parents are written: parents first. Reversed, children first.
  enum class Mark : unsigned char { Unseen, Open, Done };
  std::vector<Mark> marks(NumbersFor(pedigree, starts), Mark::Unseen);
  const auto markOf = [&](Individual individual) -> Mark& { return marks[static_cast<std::size_t>(individual)]; };
  struct Step {
    Individual individual;
    Parents parents;
    int next = 0;
  };
  std::vector<Individual> order;
  std::vector<Step> path;
  for (const Individual start : starts) {
    // A start already reached as an ancestor of an earlier one is Done and must not be written
    // twice.
    if (start <= 0 || markOf(start) != Mark::Unseen) continue;
    markOf(start) = Mark::Open;
    path.push_back({start, pedigree.ParentsOf(start)});
    while (!path.empty()) {
      // Taken afresh each round, as the push_back below may move the path's elements.
      Step& step = path.back();
      if (step.next == step.parents.count) {
        markOf(step.individual) = Mark::Done;
        order.push_back(step.individual);
        path.pop_back();
        continue;
      }
      const Individual parent = step.parents.individuals[static_cast<std::size_t>(step.next++)];
      if (markOf(parent) != Mark::Unseen) continue;  // Done, or Open where a loop closes
      markOf(parent) = Mark::Open;
      path.push_back({parent, pedigree.ParentsOf(parent)});
    }
  }
  // If 1 has parents 2 and 3, and 2 has parent 3, the walk writes 3, 2, 1.
  std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace kinreach::ancestry
