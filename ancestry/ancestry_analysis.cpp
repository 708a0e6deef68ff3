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

// What is known of each ancestor over the generations walked so far.
struct AncestorRecord {
  SlotCount slots;
  GenerationRuns generations;
};

// The slots the individuals of one generation leave empty in the next: one
// for each slot of an individual with one parent recorded, two without.
SlotCount EmptiedInNext(Pedigree& pedigree, const GenerationWalk& walk) {
  SlotCount emptied;
  for (const Individual individual : walk.Individuals()) {
    const int parents = pedigree.ParentsOf(individual).count;
    if (parents < 2) emptied += walk.SlotsOf(individual) * static_cast<std::uint32_t>(2 - parents);
  }
  return emptied;
}

// Each ancestor's slots over all generations: the slots of each of its
// children, whose lines of descent go on to it. An ancestor stands in a
// later last generation than any child of its own, so `met` in the order
// of last generations has every child before its parents.
void AddSlotsOverAllGenerations(Pedigree& pedigree, Individual start, std::vector<Individual> met,
                                std::vector<AncestorRecord>& ancestors) {
  const auto slotsOf = [&](Individual individual) -> SlotCount& {
    return ancestors[static_cast<std::size_t>(individual)].slots;
  };
  for (const Individual parent : pedigree.ParentsOf(start)) slotsOf(parent) += SlotCount(1);
  std::stable_sort(met.begin(), met.end(), [&](Individual a, Individual b) {
    return ancestors[static_cast<std::size_t>(a)].generations.Last() <
           ancestors[static_cast<std::size_t>(b)].generations.Last();
  });
  for (const Individual child : met) {
    for (const Individual parent : pedigree.ParentsOf(child)) slotsOf(parent) += slotsOf(child);
  }
}

}  // namespace

AnalysisOutcome AnalyseAncestry(Pedigree& pedigree, Individual start, AncestryAnalysis& analysis) {
  analysis = AncestryAnalysis();
  analysis.startRin = start;
  AnalysisOutcome outcome;
  outcome.loop = AncestryLoop(pedigree, start);
  if (!outcome.loop.empty()) {
    outcome.refusal = AnalysisRefusal::Loop;
    return outcome;
  }

  // Every ancestor is a parent, so lies below the pedigree's ParentNumbers().
  std::vector<AncestorRecord> ancestors(pedigree.ParentNumbers());
  std::vector<Individual> met;  // every ancestor once, in the order first met
  SlotCount possible(1);
  SlotCount earlierSlots(1);  // generation 1: the starting individual
  SlotCount missing(static_cast<std::uint64_t>(2 - pedigree.ParentsOf(start).count));
  GenerationWalk walk(pedigree, start);
  while (walk.Next()) {
    possible *= 2;
    GenerationFigures figures;
    figures.generation = walk.Number();
    figures.possible = possible;
    for (const Individual individual : walk.Individuals()) {
      AncestorRecord& ancestor = ancestors[static_cast<std::size_t>(individual)];
      if (ancestor.generations.Empty()) {
        ++figures.newcomers;
        met.push_back(individual);
      }
      ancestor.generations.Add(figures.generation);
    }
    // Every slot of the generation before opens two here, less those whose
    // parent is not recorded.
    const SlotCount reachable = earlierSlots * 2;
    figures.missing = missing;
    figures.slots = reachable - missing;
    missing = EmptiedInNext(pedigree, walk);
    figures.distinct = static_cast<std::int64_t>(walk.Individuals().size());
    figures.repeats = figures.slots - SlotCount(static_cast<std::uint64_t>(figures.distinct));
    figures.emptyEarlier = figures.possible - reachable;
    const double filled = figures.slots.Ratio(figures.possible);
    figures.percent = 100.0 * filled;
    if (figures.generation <= kCompletenessGenerations) analysis.completeness10 += filled;
    analysis.completenessAll += filled;
    analysis.totalSlots += figures.slots;
    earlierSlots = figures.slots;
    analysis.deepestGeneration = figures.generation;
    analysis.generations.push_back(std::move(figures));
  }

  AddSlotsOverAllGenerations(pedigree, start, met, ancestors);
  analysis.distinctAncestors = static_cast<std::int64_t>(met.size());
  if (!analysis.totalSlots.IsZero()) {
    analysis.implex = 1.0 - SlotCount(met.size()).Ratio(analysis.totalSlots);
  }
  std::sort(met.begin(), met.end());
  for (const Individual individual : met) {
    AncestorRecord& ancestor = ancestors[static_cast<std::size_t>(individual)];
    if (ancestor.slots >= SlotCount(2)) {
      analysis.repeated.push_back({individual, ancestor.slots, ancestor.generations});
    }
    if (pedigree.ParentsOf(individual).count == 0) {
      analysis.ends.push_back({individual, ancestor.generations.First()});
    }
  }
  // Sorted by RIN already, so a stable sort by slots keeps the lower RIN
  // first among equals.
  std::stable_sort(analysis.repeated.begin(), analysis.repeated.end(),
                   [](const RepeatedAncestor& a, const RepeatedAncestor& b) { return a.slots > b.slots; });
  return outcome;
}

AnalysisOutcome AnalyseAncestry(paf::Database& database, paf::Rin highestRin, paf::Rin startRin,
                                AncestryAnalysis& analysis) {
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
  return AnalyseAncestry(pedigree, startRin, analysis);
}

std::string IndividualName(paf::Database& database, paf::Rin rin) {
  const paf::DatabaseOperation reading(database);
  paf::IndividualRecord record;
  paf::ReadIndividual(database, rin, record);
  return ancestry::ReportNameText(paf::NameText(database, record.surname), paf::NameText(database, record.given1),
                                  paf::NameText(database, record.given2), paf::NameText(database, record.given3));
}

}  // namespace kinreach::ancestry
