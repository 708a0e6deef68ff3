#include "ancestry/parents.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "paf/marriage_file.h"

namespace kinreach::ancestry {
namespace {

std::size_t RinIndex(paf::Rin rin) { return static_cast<std::size_t>(rin); }

}  // namespace

Parents ParentsOf(paf::Database& database, paf::Rin highestRin, const paf::ParentLink& link) {
  Parents parents;
  if (link.deleted || link.parentMarriage == 0) return parents;
  const paf::Partners partners = paf::ReadPartners(database, link.parentMarriage);
  for (const std::int16_t partner : {partners.first, partners.second}) {
    if (IsParent(partner, highestRin)) parents.rins[static_cast<std::size_t>(parents.count++)] = partner;
  }
  return parents;
}

Parents ParentsOf(paf::Database& database, paf::Rin highestRin, paf::Rin rin) {
  return ParentsOf(database, highestRin, paf::ReadParentLink(database, rin));
}

// A depth-first walk that marks the individuals on the path from `start`:
// a parent already on the path closes a loop, and the path from that parent
// down is its chain. Every parent lies below `rinsOfParents`; `start` may
// not, and then it cannot be anyone's parent and needs no mark.
std::vector<paf::Rin> AncestryLoop(ParentsCache& parents, paf::Rin highestRin, paf::Rin start) {
  const std::size_t rinsOfParents = std::min(static_cast<std::size_t>(std::max(highestRin, 0)) + 1, kRinsOfParents);
  enum class Mark : std::uint8_t { Unseen, OnPath, Done };
  struct Step {
    paf::Rin rin;
    Parents parents;
    int next = 0;
  };
  std::vector<Mark> marks(rinsOfParents, Mark::Unseen);
  const auto markAs = [&](paf::Rin rin, Mark mark) {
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
    const paf::Rin parent = step.parents.rins[static_cast<std::size_t>(step.next++)];
    const Mark mark = marks[RinIndex(parent)];
    if (mark == Mark::OnPath) {
      const auto from = std::find_if(path.begin(), path.end(), [&](const Step& s) { return s.rin == parent; });
      std::vector<paf::Rin> chain;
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

}  // namespace kinreach::ancestry
