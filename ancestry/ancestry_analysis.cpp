#include "ancestry/ancestry_analysis.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "ancestry/parents.h"
#include "ancestry/report_lines.h"
#include "paf/name_file.h"

namespace kinreach::ancestry {
namespace {

using ancestry::kRinsOfParents;
using ancestry::Parents;
using ancestry::ParentsCache;

std::size_t Index(paf::Rin rin) { return static_cast<std::size_t>(rin); }

// One generation: the individuals in it, in the order they were met, and
// the slots each fills.
class Generation {
 public:
  explicit Generation(std::size_t rinsOfParents) : slots_(rinsOfParents) {}

  void Add(paf::Rin rin, const SlotCount& slots) {
    SlotCount& held = slots_[Index(rin)];
    if (held.IsZero()) present_.push_back(rin);
    held += slots;
  }
  void AddParents(const Parents& parents, const SlotCount& slots) {
    for (int i = 0; i < parents.count; ++i) Add(parents.rins[static_cast<std::size_t>(i)], slots);
  }
  bool Empty() const { return present_.empty(); }
  const std::vector<paf::Rin>& Present() const { return present_; }
  const SlotCount& SlotsOf(paf::Rin rin) const { return slots_[Index(rin)]; }
  void Clear() {
    for (const paf::Rin rin : present_) slots_[Index(rin)] = SlotCount();
    present_.clear();
  }

 private:
  std::vector<SlotCount> slots_;
  std::vector<paf::Rin> present_;
};

// What is known of each ancestor over the generations walked so far.
struct AncestorRecord {
  SlotCount slots;
  std::vector<int> generations;
};

}  // namespace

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
  // Every parent lies from 1 to highestRin and below kRinsOfParents: the
  // tables need no more room than that.
  const std::size_t rinsOfParents = std::min(static_cast<std::size_t>(highestRin) + 1, kRinsOfParents);
  ParentsCache parents(database, highestRin);
  outcome.loop = ancestry::AncestryLoop(parents, highestRin, startRin);
  if (!outcome.loop.empty()) {
    outcome.refusal = AnalysisRefusal::Loop;
    return outcome;
  }

  // Without a loop every generation holds parents only, and the walk ends
  // within rinsOfParents generations.
  std::vector<AncestorRecord> ancestors(rinsOfParents);
  std::vector<paf::Rin> met;  // every ancestor once, in the order first met
  Generation current(rinsOfParents), next(rinsOfParents);
  next.AddParents(parents.Of(startRin), SlotCount(1));
  SlotCount earlierSlots(1);  // generation 1: the starting individual
  for (int g = 2; !next.Empty(); ++g) {
    std::swap(current, next);
    GenerationFigures figures;
    figures.generation = g;
    figures.possible = SlotCount::PowerOfTwo(g - 1);
    for (const paf::Rin rin : current.Present()) {
      const SlotCount& slots = current.SlotsOf(rin);
      AncestorRecord& ancestor = ancestors[Index(rin)];
      if (ancestor.generations.empty()) {
        ++figures.newcomers;
        met.push_back(rin);
      }
      ancestor.slots += slots;
      ancestor.generations.push_back(g);
      figures.slots += slots;
      next.AddParents(parents.Of(rin), slots);
    }
    figures.distinct = static_cast<std::int64_t>(current.Present().size());
    current.Clear();
    figures.repeats = figures.slots - SlotCount(static_cast<std::uint64_t>(figures.distinct));
    const SlotCount reachable = earlierSlots * 2;
    figures.missing = reachable - figures.slots;
    figures.emptyEarlier = figures.possible - reachable;
    figures.percent = 100.0 * figures.slots.Ratio(figures.possible);
    const double filled = figures.slots.Ratio(figures.possible);
    if (g <= 11) analysis.completeness10 += filled;
    analysis.completenessAll += filled;
    analysis.totalSlots += figures.slots;
    earlierSlots = figures.slots;
    analysis.deepestGeneration = g;
    analysis.generations.push_back(std::move(figures));
  }

  analysis.distinctAncestors = static_cast<std::int64_t>(met.size());
  if (!analysis.totalSlots.IsZero()) {
    analysis.implex = 1.0 - SlotCount(met.size()).Ratio(analysis.totalSlots);
  }
  std::sort(met.begin(), met.end());
  for (const paf::Rin rin : met) {
    AncestorRecord& ancestor = ancestors[Index(rin)];
    if (ancestor.slots >= SlotCount(2)) {
      analysis.repeated.push_back({rin, ancestor.slots, ancestor.generations});
    }
    if (parents.Of(rin).count == 0) analysis.ends.push_back({rin, ancestor.generations.front()});
  }
  // Sorted by RIN already, so a stable sort by slots keeps the lower RIN
  // first among equals.
  std::stable_sort(analysis.repeated.begin(), analysis.repeated.end(),
                   [](const RepeatedAncestor& a, const RepeatedAncestor& b) { return a.slots > b.slots; });
  return outcome;
}

std::string IndividualName(paf::Database& database, paf::Rin rin) {
  const paf::DatabaseOperation reading(database);
  paf::IndividualRecord record;
  paf::ReadIndividual(database, rin, record);
  return ancestry::ReportNameText(paf::NameText(database, record.surname), paf::NameText(database, record.given1),
                             paf::NameText(database, record.given2), paf::NameText(database, record.given3));
}

}  // namespace kinreach::ancestry
