// Each side of a family: the ancestry of the father and of the mother, and
// of each grandparent (the four quarters), with the figures of each
// counted in the start's own generations, so that a reader sees which side
// is thin. Each side is the ancestry analysis of its first individual, so
// its cost follows that individual's distinct ancestors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ancestry/ancestry_analysis.h"
#include "ancestry/pedigree.h"
#include "ancestry/slot_count.h"

namespace kinreach::ancestry {

// In this order: the parents' sides, then the quarters.
enum class FamilySide { Father, Mother, FathersFather, FathersMother, MothersFather, MothersMother };
inline constexpr std::size_t kFamilySideCount = 6;

struct SideAncestry {
  FamilySide side = FamilySide::Father;
  Individual head = 0;        // the parent or grandparent the side starts at; 0 when not recorded
  bool reachable = false;     // whether the child of the head is recorded, so that the head's slot could be filled
  int headGeneration = 2;     // the start's generation of the head: 2 for a parent, 3 for a grandparent
  // Of the head, its generation 1: the generations and the totals, no list
  // (AnalyseGenerationsAndTotals); empty without a head.
  AncestryAnalysis analysis;
};

// One generation of a side, in the start's numbering.
struct SideGeneration {
  SlotCount possible;  // the slots of the side: 2^(g - headGeneration)
  SlotCount slots;
  std::int64_t distinct = 0;
  SlotCount missing;  // left empty here as a parent of the generation before is not recorded
};

// Every side of `start`'s family; the ancestry must hold no loop.
// `precision` as for the whole ancestry's analysis.
std::array<SideAncestry, kFamilySideCount> FamilySides(Pedigree& pedigree, Individual start,
                                                       CountPrecision precision = CountPrecision::Exact);

// Generation `generation` (at least the side's headGeneration) of a side.
SideGeneration SideGenerationOf(const SideAncestry& side, int generation);

}  // namespace kinreach::ancestry
