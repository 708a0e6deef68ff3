#include "ancestry/ancestry_analysis.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "ancestry/ancestry_loop.h"
#include "ancestry/generation_walk.h"
#include "ancestry/record_pedigree.h"
#include "ancestry/report_lines.h"
#include "paf/name_file.h"

namespace kinreach::ancestry {
namespace {

constexpr int kCompletenessGenerations = 11;  // completeness10: generations 2 to 11

// What is known of each ancestor over the generations walked so far, by
// individual: the generations, met again in every generation an ancestor
// stands in, apart from the slots, added up once at the end.
struct Ancestors {
  explicit Ancestors(std::size_t numbers) : generations(numbers) {}
  std::vector<SlotCount> slots;  // made only when they are added up
  std::vector<GenerationRuns> generations;
};

// A walk's count as a generation's figures hold it.
SlotCount Figure(const SlotCount& count) { return count; }
SlotCount Figure(const RoundedCount& count) { return count.ToSlotCount(); }

// The figures of every generation from the walk's counts, and each
// ancestor's generations. A rounded figure is never a difference of two
// large rounded counts, whose dropped bits could then be most of it, but a
// sum: the newly missing are the slots of the generation before whose
// parents are not recorded (GenerationWalk::Unrecorded); the empty since an
// earlier generation are twice the empty and the newly missing of the
// generation before; the offered are twice the slots of the generation
// before; the slots are the slots the generation before opens
// less the newly missing where that difference is exact (every exact count,
// and so a power of two stays one), else the walk's counts added up; the
// repeats are the slots less the few distinct.
template <typename Count>
void AnalyseGenerations(Pedigree& pedigree, Individual start, AncestryAnalysis& analysis,
                        Ancestors& ancestors, std::vector<Individual>& met) {
  Count possible(1);
  Count earlierSlots(1);  // generation 1: the starting individual
  Count missing(static_cast<std::uint64_t>(2 - pedigree.ParentsOf(start).count));
  Count emptyEarlier;    // generation 1 has none
  Count earlierMissing;  // nor newly missing
  Count totalSlots;
  GenerationWalk<Count> walk(pedigree, start);
  while (walk.Next()) {
    possible += possible;
    emptyEarlier += earlierMissing;
    emptyEarlier += emptyEarlier;
    GenerationFigures figures;
    figures.generation = walk.Number();
    Count offered = earlierSlots;
    offered += earlierSlots;
    Count slots = offered;
    slots -= missing;
    const bool summed = !slots.IsExact();
    if (summed) slots.Reset();
    for (const Individual individual : walk.Individuals()) {
      GenerationRuns& generations = ancestors.generations[static_cast<std::size_t>(individual)];
      if (generations.Empty()) {
        ++figures.newcomers;
        met.push_back(individual);
      }
      generations.Add(figures.generation);
      if (summed) slots += walk.SlotsOf(individual);
    }
    figures.distinct = static_cast<std::int64_t>(walk.Individuals().size());
    Count repeats = slots;
    repeats -= Count(static_cast<std::uint64_t>(figures.distinct));
    figures.possible = Figure(possible);
    figures.slots = Figure(slots);
    figures.repeats = Figure(repeats);
    figures.missing = Figure(missing);
    figures.emptyEarlier = Figure(emptyEarlier);
    figures.offered = Figure(offered);
    SetShares(figures);
    const double filled = figures.slots.Ratio(figures.possible);
    figures.percent = 100.0 * filled;
    if (figures.generation <= kCompletenessGenerations) analysis.completeness10 += filled;
    analysis.completenessAll += filled;
    totalSlots += slots;
    earlierSlots = std::move(slots);
    earlierMissing = std::move(missing);
    missing = walk.Unrecorded();
    analysis.deepestGeneration = figures.generation;
    analysis.generations.push_back(std::move(figures));
  }
  analysis.totalSlots = Figure(totalSlots);
}

// Each ancestor's slots over all generations: the slots of each of its
// children, whose lines of descent go on to it. An ancestor stands in a
// later last generation than any child of its own, so `met` in the order
// of last generations has every child before its parents.
void AddSlotsOverAllGenerations(Pedigree& pedigree, Individual start, std::vector<Individual> met,
                                Ancestors& ancestors) {
  ancestors.slots.resize(ancestors.generations.size());
  const auto slotsOf = [&](Individual individual) -> SlotCount& {
    return ancestors.slots[static_cast<std::size_t>(individual)];
  };
  for (const Individual parent : pedigree.ParentsOf(start)) slotsOf(parent) += SlotCount(1);
  std::stable_sort(met.begin(), met.end(), [&](Individual a, Individual b) {
    return ancestors.generations[static_cast<std::size_t>(a)].Last() <
           ancestors.generations[static_cast<std::size_t>(b)].Last();
  });
  for (const Individual child : met) {
    for (const Individual parent : pedigree.ParentsOf(child)) slotsOf(parent) += slotsOf(child);
  }
}

// The generations and the totals.
void AnalyseGenerationsAndTotals(Pedigree& pedigree, Individual start, AncestryAnalysis& analysis,
                                 CountPrecision precision, Ancestors& ancestors, std::vector<Individual>& met) {
  if (precision == CountPrecision::Exact) {
    AnalyseGenerations<SlotCount>(pedigree, start, analysis, ancestors, met);
  } else {
    AnalyseGenerations<RoundedCount>(pedigree, start, analysis, ancestors, met);
  }
  analysis.distinctAncestors = static_cast<std::int64_t>(met.size());
  if (!analysis.totalSlots.IsZero()) {
    analysis.implex = 1.0 - SlotCount(met.size()).Ratio(analysis.totalSlots);
  }
}

}  // namespace

void AnalyseGenerationsAndTotals(Pedigree& pedigree, Individual start, AncestryAnalysis& analysis,
                                 CountPrecision precision) {
  analysis = AncestryAnalysis();
  analysis.startRin = start;
  Ancestors ancestors(pedigree.ParentNumbers());
  std::vector<Individual> met;
  AnalyseGenerationsAndTotals(pedigree, start, analysis, precision, ancestors, met);
}

void SetShares(GenerationFigures& figures) {
  figures.distinctShare = SlotCount(static_cast<std::uint64_t>(figures.distinct)).Ratio(figures.offered);
  figures.repeatShare = figures.repeats.Ratio(figures.offered);
  figures.missingShare = figures.missing.Ratio(figures.offered);
}

AnalysisOutcome AnalyseAncestry(Pedigree& pedigree, Individual start, AncestryAnalysis& analysis,
                                CountPrecision precision) {
  analysis = AncestryAnalysis();
  analysis.startRin = start;
  AnalysisOutcome outcome;
  outcome.loop = AncestryLoop(pedigree, start);
  if (!outcome.loop.empty()) {
    outcome.refusal = AnalysisRefusal::Loop;
    return outcome;
  }

  // Every ancestor is a parent, so lies below the pedigree's ParentNumbers().
  Ancestors ancestors(pedigree.ParentNumbers());
  std::vector<Individual> met;  // every ancestor once, in the order first met
  AnalyseGenerationsAndTotals(pedigree, start, analysis, precision, ancestors, met);
  AddSlotsOverAllGenerations(pedigree, start, met, ancestors);
  std::sort(met.begin(), met.end());
  // Most slots first; sorted by RIN already, so a stable sort keeps the
  // lower RIN first among equals. The RINs are sorted, not the ancestors
  // with their counts and generations.
  std::vector<Individual> repeated;
  for (const Individual individual : met) {
    if (ancestors.slots[static_cast<std::size_t>(individual)] >= SlotCount(2)) repeated.push_back(individual);
    if (pedigree.ParentsOf(individual).count == 0) {
      analysis.ends.push_back({individual, ancestors.generations[static_cast<std::size_t>(individual)].First()});
    }
  }
  std::stable_sort(repeated.begin(), repeated.end(), [&](Individual a, Individual b) {
    return ancestors.slots[static_cast<std::size_t>(a)] > ancestors.slots[static_cast<std::size_t>(b)];
  });
  analysis.repeated.reserve(repeated.size());
  for (const Individual individual : repeated) {
    const auto index = static_cast<std::size_t>(individual);
    analysis.repeated.push_back({individual, std::move(ancestors.slots[index]), std::move(ancestors.generations[index])});
  }
  return outcome;
}

AnalysisOutcome AnalyseAncestry(paf::Database& database, paf::Rin highestRin, paf::Rin startRin,
                                AncestryAnalysis& analysis, CountPrecision precision) {
  analysis = AncestryAnalysis();
  analysis.startRin = startRin;
  AnalysisOutcome outcome;
  if (startRin < 1 || startRin > highestRin) {
    outcome.refusal = AnalysisRefusal::RinOutside;
    return outcome;
  }
  const paf::DatabaseOperation analysing(database);
  if (paf::ReadParentLink(database, startRin).deleted) {
    outcome.refusal = AnalysisRefusal::Deleted;
    return outcome;
  }
  RecordPedigree pedigree(database, highestRin, startRin);
  return AnalyseAncestry(pedigree, startRin, analysis, precision);
}

std::string IndividualName(paf::Database& database, paf::Rin rin) {
  const paf::DatabaseOperation reading(database);
  paf::IndividualRecord record;
  paf::ReadIndividual(database, rin, record);
  return ancestry::ReportNameText(paf::NameText(database, record.surname), paf::NameText(database, record.given1),
                                  paf::NameText(database, record.given2), paf::NameText(database, record.given3));
}

}  // namespace kinreach::ancestry
