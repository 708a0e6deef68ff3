/*
 * Analyses the ancestry above each parent and grandparent and reads single generations out of the
 * results. FamilySides finds every head through its child, so a missing parent makes both quarters
 * behind it unreachable. SideGenerationOf works from those stored analyses alone, turning the
 * start's generation numbers into the head's own through Filled.
 */
#include "ancestry/family_sides.h"

namespace kinreach::ancestry {
namespace {

constexpr int kParentsGeneration = 2;
constexpr int kGrandparentsGeneration = 3;

SideAncestry SideOf(Pedigree& pedigree, FamilySide side, Individual child, ParentRole role, int generation,
                    CountPrecision precision) {
  SideAncestry ancestry;
  ancestry.side = side;
  ancestry.headGeneration = generation;
  ancestry.reachable = child != 0;
  ancestry.head = child != 0 ? pedigree.ParentsOf(child).Of(role) : 0;
  // Without a head the analysis stays empty, and Filled returns before reading it.
  if (ancestry.head != 0) AnalyseGenerationsAndTotals(pedigree, ancestry.head, ancestry.analysis, precision);
  return ancestry;
}

// The slots and distinct individuals of a side's generation, without the
// missing.
SideGeneration Filled(const SideAncestry& side, int generation) {
  SideGeneration filled;
  filled.possible = SlotCount::PowerOfTwo(generation - side.headGeneration);
  if (side.head == 0) return filled;
  // For a grandparent's side, headGeneration 3, the start's generation 5 is the head's own 3: 2^2
  // = 4 possible slots, with the figures at index 1, as the analysis begins with the head's
  // parents at index 0.
  const int own = generation - side.headGeneration + 1;  // the head's own numbering
  if (own == 1) {
    filled.slots = SlotCount(1);
    filled.distinct = 1;
    return filled;
  }
  const std::vector<GenerationFigures>& generations = side.analysis.generations;
  // Above the last generation analysed, slots and distinct stay zero while possible is still set.
  if (static_cast<std::size_t>(own - 2) < generations.size()) {
    filled.slots = generations[static_cast<std::size_t>(own - 2)].slots;
    filled.distinct = generations[static_cast<std::size_t>(own - 2)].distinct;
  }
  return filled;
}

}  // namespace

std::array<SideAncestry, kFamilySideCount> FamilySides(Pedigree& pedigree, Individual start, CountPrecision precision) {
  using enum FamilySide;
  const Parents parents = pedigree.ParentsOf(start);
  const Individual father = parents.Of(ParentRole::Father), mother = parents.Of(ParentRole::Mother);
  // The entries keep the order of FamilySide.
  return {SideOf(pedigree, Father, start, ParentRole::Father, kParentsGeneration, precision),
          SideOf(pedigree, Mother, start, ParentRole::Mother, kParentsGeneration, precision),
          SideOf(pedigree, FathersFather, father, ParentRole::Father, kGrandparentsGeneration, precision),
          SideOf(pedigree, FathersMother, father, ParentRole::Mother, kGrandparentsGeneration, precision),
          SideOf(pedigree, MothersFather, mother, ParentRole::Father, kGrandparentsGeneration, precision),
          SideOf(pedigree, MothersMother, mother, ParentRole::Mother, kGrandparentsGeneration, precision)};
}

SideGeneration SideGenerationOf(const SideAncestry& side, int generation) {
  SideGeneration figures = Filled(side, generation);
  // Each slot of the generation before opens two here; the head's slot
  // opens when its child is recorded.
  const SlotCount reachable =
      generation == side.headGeneration ? SlotCount(side.reachable ? 1 : 0) : Filled(side, generation - 1).slots * 2;
  // If a head's two parents have one recorded parent between them, that generation has 4 reachable
  // slots, 1 filled and 3 missing. Slots above an unrecorded individual count as missing only
  // once, in the generation where the line breaks off.
  figures.missing = reachable - figures.slots;
  return figures;
}

}  // namespace kinreach::ancestry
