// The loop check: whether an individual is recorded among its own
// ancestors. Such an ancestry would never give an empty generation.
#pragma once

#include <vector>

#include "ancestry/pedigree.h"

namespace kinreach::ancestry {

// The chain of a loop in the ancestry of `start`, from an individual on it
// back to that individual, parent by parent, such as {14, 15, 14}; empty
// when the ancestry has none.
std::vector<Individual> AncestryLoop(Pedigree& pedigree, Individual start);

}  // namespace kinreach::ancestry
