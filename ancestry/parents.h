// The parents of an individual as the count counts them: the partners of
// the marriage the individual's record names, each that lies from 1 to the
// highest RIN. A deleted individual, or one without a parents' marriage,
// has none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::ancestry {

// A partner value counts as a parent when it lies from 1 to highestRin.
inline bool IsParent(std::int32_t partner, paf::Rin highestRin) { return partner >= 1 && partner <= highestRin; }

// First partner first.
struct Parents {
  std::array<paf::Rin, 2> rins{};
  int count = 0;
};

// The marriage record is read only when there is one to read.
Parents ParentsOf(paf::Database& database, paf::Rin highestRin, const paf::ParentLink& link);
Parents ParentsOf(paf::Database& database, paf::Rin highestRin, paf::Rin rin);

// Partner values are 16-bit, so every parent's RIN lies below this.
inline constexpr std::size_t kRinsOfParents = 32768;

// Each individual's parents read once for a whole count or plan, however
// many lines name the individual: a table of every RIN a parent can have,
// its size fixed whatever the size of a generation. Any other RIN is read
// each time it is asked for.
class ParentsCache {
 public:
  ParentsCache(paf::Database& database, paf::Rin highestRin)
      : database_(database), highestRin_(highestRin), parents_(kRinsOfParents), known_(kRinsOfParents, false) {}

  const Parents& Of(paf::Rin rin) {
    const auto index = static_cast<std::size_t>(rin);
    if (index >= kRinsOfParents) return outside_ = ParentsOf(database_, highestRin_, rin);
    if (!known_[index]) {
      parents_[index] = ParentsOf(database_, highestRin_, rin);
      known_[index] = true;
    }
    return parents_[index];
  }

 private:
  paf::Database& database_;
  paf::Rin highestRin_;
  std::vector<Parents> parents_;
  std::vector<bool> known_;
  Parents outside_;
};

// The chain of a loop in the ancestry of `start` (an individual recorded
// among its own ancestors), from an individual on it back to that
// individual, parent by parent, such as {14, 15, 14}; empty when the
// ancestry has none. Such an ancestry would never give an empty generation.
std::vector<paf::Rin> AncestryLoop(ParentsCache& parents, paf::Rin highestRin, paf::Rin start);

}  // namespace kinreach::ancestry
