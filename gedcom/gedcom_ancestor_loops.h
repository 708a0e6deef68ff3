// The loops of a family graph, where an individual is among their own
// ancestors, broken by dropping families of parents until none is left.
#pragma once

#include <cstddef>
#include <vector>

#include "gedcom/gedcom_family_graph.h"

namespace kinreach::gedcom {

// An individual whose family of parents was dropped, and the link to it
// that its FAMC line had made.
struct LoopBreak {
  std::size_t individual = 0;
  ParentsLink dropped;
};

// Walks each individual's ancestry depth first, the individuals in order
// and each one's first partner before the second; a parent met again while
// their own ancestry is still being walked closes a loop, and the parents
// of the individual that led to them are dropped, there and then. What
// stays has no individual among their own ancestors. Gives the breaks in
// the order they were made.
std::vector<LoopBreak> BreakAncestorLoops(FamilyGraph& graph);

}  // namespace kinreach::gedcom
