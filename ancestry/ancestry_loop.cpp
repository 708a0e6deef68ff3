#include "ancestry/ancestry_loop.h"

#include <algorithm>
#include <cstdint>

namespace kinreach::ancestry {

// A depth-first walk that marks the individuals on the path from `start`:
// a parent already on the path closes a loop, and the path from that parent
// down is its chain. Every parent lies below the pedigree's ParentNumbers();
// `start` may not, and then it cannot be anyone's parent and needs no mark.
std::vector<Individual> AncestryLoop(Pedigree& pedigree, Individual start) {
  enum class Mark : std::uint8_t { Unseen, OnPath, Done };
  struct Step {
    Individual individual;
    Parents parents;
    int next = 0;
  };
  std::vector<Mark> marks(pedigree.ParentNumbers(), Mark::Unseen);
  const auto markAs = [&](Individual individual, Mark mark) {
    if (static_cast<std::size_t>(individual) < marks.size()) marks[static_cast<std::size_t>(individual)] = mark;
  };
  std::vector<Step> path{{start, pedigree.ParentsOf(start)}};
  markAs(start, Mark::OnPath);
  while (!path.empty()) {
    Step& step = path.back();
    if (step.next == step.parents.count) {
      markAs(step.individual, Mark::Done);
      path.pop_back();
      continue;
    }
    const Individual parent = step.parents.individuals[static_cast<std::size_t>(step.next++)];
    const Mark mark = marks[static_cast<std::size_t>(parent)];
    if (mark == Mark::OnPath) {
      const auto from = std::find_if(path.begin(), path.end(), [&](const Step& s) { return s.individual == parent; });
      std::vector<Individual> chain;
      for (auto it = from; it != path.end(); ++it) chain.push_back(it->individual);
      chain.push_back(parent);
      return chain;
    }
    if (mark == Mark::Unseen) {
      path.push_back({parent, pedigree.ParentsOf(parent)});
      markAs(parent, Mark::OnPath);
    }
  }
  return {};
}

}  // namespace kinreach::ancestry
