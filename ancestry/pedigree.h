// A pedigree as the walk of generations sees it: individuals by number, each
// with at most two parents. The record files are one source of it; any
// other (a family file read into memory) feeds the same walk, the same loop
// check and the same figures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kinreach::ancestry {

// An individual's number, from 1; wide enough for more individuals than a
// 16-bit partner can name.
using Individual = std::int32_t;

// Which parent an individual is: the father is the first partner of the
// parents' marriage, the mother the second.
enum class ParentRole : std::uint8_t { Father, Mother };

// First parent first, each with its role; a single parent recorded may be
// either.
struct Parents {
  std::array<Individual, 2> individuals{};
  int count = 0;
  std::array<ParentRole, 2> roles{ParentRole::Father, ParentRole::Mother};

  // The parent of `role`, 0 when none is recorded.
  Individual Of(ParentRole role) const {
    for (int i = 0; i < count; ++i) {
      if (roles[static_cast<std::size_t>(i)] == role) return individuals[static_cast<std::size_t>(i)];
    }
    return 0;
  }

  const Individual* begin() const { return individuals.data(); }
  const Individual* end() const { return individuals.data() + count; }
};

class Pedigree {
 public:
  virtual ~Pedigree() = default;

  // Every parent's number lies from 1 to below this, so that a table of
  // this many entries holds every ancestor; an individual who is nobody's
  // parent (a starting individual) may lie beyond.
  virtual std::size_t ParentNumbers() const = 0;
  // The parents of `individual`: none for one the pedigree does not hold.
  virtual Parents ParentsOf(Individual individual) = 0;
};

}  // namespace kinreach::ancestry
