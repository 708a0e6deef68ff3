// The ancestry analysis of the command-line programs: for one starting
// individual, every generation of ancestors as the count of the interactive
// program sees it (the same walk of generations, the same slots), with the
// figures that say why a generation falls short of the 2^(g-1) it could
// hold. The cost follows distinct individuals x generations, never slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ancestry/generation_runs.h"
#include "ancestry/pedigree.h"
#include "ancestry/slot_count.h"
#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::ancestry {

// One generation g >= 2; the starting individual is generation 1.
struct GenerationFigures {
  int generation = 0;
  SlotCount possible;        // 2^(g-1)
  SlotCount slots;           // the report's count: every line of descent
  std::int64_t distinct = 0;     // the individuals in those slots, each once
  std::int64_t newcomers = 0;    // distinct individuals met in no earlier generation
  SlotCount repeats;         // slots - distinct
  SlotCount missing;         // 2 x slots(g-1) - slots(g): left empty as a parent is not recorded
  SlotCount emptyEarlier;    // possible - 2 x slots(g-1): empty since an earlier generation
  // The shortfall as the generation sees it, which does not fade with depth
  // as the share of the possible does: of the `offered` slots, 2 x
  // slots(g-1), that the parents of generation g-1 could fill, the shares
  // that hold a distinct ancestor, a repeat (an ancestor met again in
  // this generation), or are missing. They add up to 1, and are ratios of
  // the figures above, never differences of shares.
  SlotCount offered;
  double distinctShare = 0;  // distinct / offered
  double repeatShare = 0;    // repeats / offered
  double missingShare = 0;   // missing / offered
  // With CountPrecision::Rounded, the counts past kRoundedBits bits are
  // rounded, SlotCount::IsExact() false where bits were dropped.
  double percent = 0;       // 100 x slots / possible
};

// Sets the shares of `figures` from its distinct, repeats, missing and
// offered (not zero).
void SetShares(GenerationFigures& figures);

struct RepeatedAncestor {
  Individual rin = 0;
  SlotCount slots;                // over all generations
  GenerationRuns generations;    // in which the ancestor stands
};

// An ancestor recorded without parents: the end of a line.
struct EndOfLine {
  Individual rin = 0;
  int generation = 0;  // the first generation it stands in
};

struct AncestryAnalysis {
  Individual startRin = 0;
  std::vector<GenerationFigures> generations;  // g = 2 to the deepest
  SlotCount totalSlots;
  std::int64_t distinctAncestors = 0;
  double implex = 0;         // 1 - distinct / slots; 0 without ancestors
  int deepestGeneration = 1;
  double completeness10 = 0;   // sum of slots / possible over g = 2 to 11
  double completenessAll = 0;  // the same over every generation
  std::vector<RepeatedAncestor> repeated;  // most slots first, then lowest RIN; every ancestor met twice or more
  std::vector<EndOfLine> ends;             // in RIN order
};

// How a generation's counts are made: to their last digit, or rounded past
// kRoundedBits bits (ancestry/rounded_count.h), when only their leading
// digits are written. The counts of each ancestor over all generations are
// exact either way.
enum class CountPrecision { Exact, Rounded };

// Why an analysis could not be made.
enum class AnalysisRefusal { None, RinOutside, Deleted, Loop };

struct AnalysisOutcome {
  AnalysisRefusal refusal = AnalysisRefusal::None;
  // For a loop: the chain, from an individual back to itself, such as
  // 14, 15, 14 (14's parent is 15, whose parent is 14).
  std::vector<Individual> loop;
};

// Analyses the ancestry of `start` in `pedigree`; a loop in it is refused.
AnalysisOutcome AnalyseAncestry(Pedigree& pedigree, Individual start, AncestryAnalysis& analysis,
                                CountPrecision precision = CountPrecision::Exact);

// The generations and the totals alone of the ancestry of `start`, which
// must hold no loop (the loop check has let it by): no list of repeated
// ancestors nor of line ends, which cost more than the walk where every
// ancestor is met in many generations.
void AnalyseGenerationsAndTotals(Pedigree& pedigree, Individual start, AncestryAnalysis& analysis,
                                 CountPrecision precision = CountPrecision::Exact);

// The same over the record files, with the parents the interactive count
// takes (ancestry/record_pedigree.h). A RIN outside 1 to highestRin and a
// deleted starting individual are refused besides.
AnalysisOutcome AnalyseAncestry(paf::Database& database, paf::Rin highestRin, paf::Rin startRin,
                                AncestryAnalysis& analysis, CountPrecision precision = CountPrecision::Exact);

// The name as the report's heading writes it: "Surname, Given1 Given2
// Given3", trailing blanks removed; code page 437.
std::string IndividualName(paf::Database& database, paf::Rin rin);

}  // namespace kinreach::ancestry
