// The ancestors two individuals share. Of all of them, the nearest are
// those that are no ancestor of another shared one: they make the
// relationship (a couple of grandparents for first cousins), while every
// ancestor above them is shared only through them. Each individual counts
// as its own ancestor at 0 steps, so that a parent and its child share the
// parent.
#pragma once

#include <cstdint>
#include <vector>

#include "ancestry/pedigree.h"

namespace kinreach::ancestry {

struct CommonAncestor {
  Individual individual = 0;
  int stepsFromFirst = 0;   // the fewest generations from the first individual up to it: 1 for a parent
  int stepsFromSecond = 0;  // the same from the second
};

struct CommonAncestry {
  // Nearest first: by the steps on both sides together, then by the steps
  // from the first, then by number.
  std::vector<CommonAncestor> nearest;
  std::int64_t all = 0;  // every shared ancestor, the nearest among them
  // Whether the first of `nearest` shares its steps with its partner, the
  // other parent of one child of theirs, who is as near: a full
  // relationship (siblings, first cousins) rather than a half one.
  bool withPartner = false;
};

// The individuals must be of `pedigree`, with no loop in their ancestries.
CommonAncestry FindCommonAncestors(Pedigree& pedigree, Individual first, Individual second);

}  // namespace kinreach::ancestry
