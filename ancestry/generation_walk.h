// The walk of the generations above one individual, generation by
// generation, each held as the individuals in it with the number of slots
// (lines of descent) each fills. The work follows the distinct individuals
// of each generation, never its slots: a pedigree of two individuals
// repeated over two hundred generations, whose last generation holds 2^199
// slots, is walked at once. The plan of a count and the analysis are both
// made from it.
//
// The counts are exact (SlotCount: the plan, and every figure written to
// its last digit) or rounded to their top bits (RoundedCount: figures
// written short, for which a deep ladder of individuals would otherwise
// cost limb additions by the billion).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ancestry/pedigree.h"
#include "ancestry/rounded_count.h"
#include "ancestry/slot_count.h"

namespace kinreach::ancestry {

template <typename Count>
class GenerationWalk {
 public:
  // Before the first Next, the walk stands at generation 1, `start` itself.
  GenerationWalk(Pedigree& pedigree, Individual start);

  // Steps to the next generation; false when it is empty and the walk is
  // over. Without a loop no ancestry has more generations than the
  // pedigree has numbers of parents; a walk that goes on longer has met a
  // loop the check let by, and ends there.
  bool Next();

  // g: 2 for the starting individual's parents.
  int Number() const { return number_; }
  // Each individual of the generation once, in the order first met.
  const std::vector<Individual>& Individuals() const { return current_.Individuals(); }
  const Count& SlotsOf(Individual individual) const { return current_.SlotsOf(individual); }
  // The slots this generation leaves empty in the next as a parent is not
  // recorded: one for each slot of an individual with one parent recorded,
  // two for each without.
  const Count& Unrecorded() const { return unrecorded_; }

 private:
  // The individuals of a generation with their counts, side by side in the
  // order first met; the place of each among them is found by its number,
  // in a table of 4 bytes a number, so that a generation of a few dozen
  // individuals in a database of thousands costs a few dozen counts.
  class Generation {
   public:
    explicit Generation(std::size_t numbers) : places_(numbers) {}
    void Add(const Parents& parents, const Count& slots);
    const std::vector<Individual>& Individuals() const { return present_; }
    // Of an individual in the generation.
    const Count& SlotsOf(Individual individual) const {
      return counts_[places_[static_cast<std::size_t>(individual)] - 1];
    }
    // Every count back to zero, each keeping its room: a generation of
    // thousands of wide counts is cleared thousands of times.
    void Clear();

   private:
    std::vector<std::uint32_t> places_;  // 1 + the index in present_ and counts_; 0: not in the generation
    std::vector<Individual> present_;
    std::vector<Count> counts_;  // those of present_, and cleared ones past them
  };

  Pedigree& pedigree_;
  Generation current_;
  Generation next_;
  Count unrecorded_;
  int number_ = 1;
};

extern template class GenerationWalk<SlotCount>;
extern template class GenerationWalk<RoundedCount>;

}  // namespace kinreach::ancestry
