#include "paf/parents.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "paf/marriage_file.h"

namespace kinreach::paf {
namespace {

std::size_t RinIndex(Rin rin) { return static_cast<std::size_t>(rin); }

}  // namespace

Parents ParentsOf(Database& database, Rin highestRin, const ParentLink& link) {
  Parents parents;
  if (link.deleted || link.parentMarriage == 0) return parents;
  const Partners partners = ReadPartners(database, link.parentMarriage);
  for (const std::int16_t partner : {partners.first, partners.second}) {
    if (IsParent(partner, highestRin)) parents.rins[static_cast<std::size_t>(parents.count++)] = partner;
  }
  return parents;
}

Parents ParentsOf(Database& database, Rin highestRin, Rin rin) {
  return ParentsOf(database, highestRin, ReadParentLink(database, rin));
}

// A depth-first walk that marks the individuals on the path from `start`:
// a parent already on the path closes a loop, and the path from that parent
// down is its chain. Every parent lies below `rinsOfParents`; `start` may
// not, and then it cannot be anyone's parent and needs no mark.
std::vector<Rin> AncestryLoop(ParentsCache& parents, Rin highestRin, Rin start) {
  const std::size_t rinsOfParents = std::min(static_cast<std::size_t>(std::max(highestRin, 0)) + 1, kRinsOfParents);
  enum class Mark : std::uint8_t { Unseen, OnPath, Done };
  struct Step {
    Rin rin;
    Parents parents;
    int next = 0;
  };
  std::vector<Mark> marks(rinsOfParents, Mark::Unseen);
  const auto markAs = [&](Rin rin, Mark mark) {
    if (RinIndex(rin) < marks.size()) marks[RinIndex(rin)] = mark;
  };
  std::vector<Step> path{{start, parents.Of(start)}};
  markAs(start, Mark::OnPath);
  while (!path.empty()) {
    Step& step = path.back();
    if (step.next == step.parents.count) {
      markAs(step.rin, Mark::Done);
      path.pop_back();
      continue;
    }
    const Rin parent = step.parents.rins[static_cast<std::size_t>(step.next++)];
    const Mark mark = marks[RinIndex(parent)];
    if (mark == Mark::OnPath) {
      const auto from = std::find_if(path.begin(), path.end(), [&](const Step& s) { return s.rin == parent; });
      std::vector<Rin> chain;
      for (auto it = from; it != path.end(); ++it) chain.push_back(it->rin);
      chain.push_back(parent);
      return chain;
    }
    if (mark == Mark::Unseen) {
      path.push_back({parent, parents.Of(parent)});
      markAs(parent, Mark::OnPath);
    }
  }
  return {};
}

}  // namespace kinreach::paf
