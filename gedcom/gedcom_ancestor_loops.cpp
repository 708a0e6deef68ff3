/*
 * Searches the ancestors with a stack of its own instead of recursion, so a long line of descent
 * cannot exhaust the call stack, and clears links in the caller's graph as it goes.
 */
#include "gedcom/gedcom_ancestor_loops.h"

namespace kinreach::gedcom {

std::vector<LoopBreak> BreakAncestorLoops(FamilyGraph& graph) {
  enum class Walk : char { New, Open, Done };
  std::vector<ParentsLink>& parents = graph.parents;
  std::vector<Walk> walk(parents.size(), Walk::New);
  struct Step {
    std::size_t person;
    std::size_t nextParent;  // 0 the first partner, 1 the second, 2 none left
  };
  std::vector<Step> path;
  std::vector<LoopBreak> breaks;
  for (std::size_t root = 0; root < walk.size(); ++root) {
    if (walk[root] != Walk::New) continue;
    walk[root] = Walk::Open;
    path.push_back({root, 0});
    while (!path.empty()) {
      Step& step = path.back();
      const std::size_t person = step.person;
      std::size_t parent = kNoRecord;
      // The place is kept in the step, so the walk resumes at the second partner after the first
      // one's ancestry; absent partners are skipped.
      while (parent == kNoRecord && parents[person].family != kNoRecord && step.nextParent < 2) {
        parent = graph.partners[parents[person].family][step.nextParent++];
      }
      if (parent == kNoRecord) {
        walk[person] = Walk::Done;
        path.pop_back();
      } else if (walk[parent] == Walk::Open) {
        // Copied before it is cleared. If 0 has parent 1 and 1 has parent 0, the walk from 0 drops
        // the parents of 1.
        breaks.push_back({person, parents[person]});
        parents[person] = {};
      } else if (walk[parent] == Walk::New) {
        walk[parent] = Walk::Open;
        path.push_back({parent, 0});
      }
    }
  }
  return breaks;
}

}  // namespace kinreach::gedcom
