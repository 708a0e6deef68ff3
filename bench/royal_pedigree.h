// Royal-style pedigrees for the benchmarks, 3 000 individuals each whose
// generations marry among a few dozen cousins, and the individual with the
// deepest and fullest ancestry in one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "ancestry/ancestry_analysis.h"
#include "dbwriter/database_writer.h"
#include "paf/database.h"

namespace kinreach::bench {

inline dbwriter::IndividualSpec RoyalPerson(std::int32_t rin, std::int16_t parentMarriage) {
  dbwriter::IndividualSpec person;
  person.rin = rin;
  person.surname = "ROYAL";
  person.sex = rin % 2 ? 'F' : 'M';
  person.parentMarriage = parentMarriage;
  return person;
}

// 300 founder couples; 300 children of theirs; then layers of 40, each a
// child of one of 14 marriages made among the layer before (now and then
// with one of the layer before that): cousins marrying cousins, over some
// fifty generations. RINs rise from the founders down.
inline dbwriter::DatabaseSpec RoyalPedigree() {
  constexpr int kFounderCouples = 300;
  constexpr int kFirstChildren = 300;
  constexpr int kLayerSize = 40;
  constexpr int kMarriagesPerLayer = 14;
  constexpr int kIndividuals = 3000;
  std::mt19937 random(1066);
  dbwriter::DatabaseSpec db;
  std::int16_t marriages = 0;
  std::vector<std::vector<std::int32_t>> layers(1);
  for (int i = 0; i < 2 * kFounderCouples; ++i) {
    const auto rin = static_cast<std::int32_t>(db.individuals.size() + 1);
    db.individuals.push_back(RoyalPerson(rin, 0));
    layers[0].push_back(rin);
    if (i % 2 == 1) db.marriages.push_back({++marriages, rin - 1, rin});
  }
  std::vector<std::int16_t> pool;  // the marriages the next layer's individuals are children of
  for (std::int16_t m = 1; m <= marriages; ++m) pool.push_back(m);
  int layerSize = kFirstChildren;
  while (static_cast<int>(db.individuals.size()) < kIndividuals) {
    layers.emplace_back();
    for (int i = 0; i < layerSize && static_cast<int>(db.individuals.size()) < kIndividuals; ++i) {
      const auto rin = static_cast<std::int32_t>(db.individuals.size() + 1);
      db.individuals.push_back(RoyalPerson(rin, pool[random() % pool.size()]));
      layers.back().push_back(rin);
    }
    const std::vector<std::int32_t>& last = layers.back();
    const std::vector<std::int32_t>& before = layers[layers.size() - 2];
    pool.clear();
    for (int m = 0; m < kMarriagesPerLayer; ++m) {
      const std::int32_t husband = last[random() % last.size()];
      const std::int32_t wife = random() % 4 == 0 ? before[random() % before.size()] : last[random() % last.size()];
      db.marriages.push_back({++marriages, husband, wife});
      pool.push_back(marriages);
    }
    layerSize = kLayerSize;
  }
  return db;
}

// For a count: 79 generations of 38 individuals, each with the parents of
// one of 12 marriages among the generation above (now and then a wife from
// two above), or with none recorded, as nearly half of them: cousins
// marrying cousins, yet ancestries of some thousands of lines, where a
// count's cost for each generation shows. RIN 1 + 38 g + i is individual i
// of generation g, the youngest first.
inline dbwriter::DatabaseSpec RoyalCountPedigree() {
  constexpr int kGenerations = 79;
  constexpr int kWidth = 38;
  constexpr int kMarriages = 12;
  const auto rinOf = [](int generation, int i) { return 1 + generation * kWidth + i % kWidth; };
  const auto marriageOf = [](int generation, int m) {
    return static_cast<std::int16_t>((generation - 1) * kMarriages + m + 1);
  };
  dbwriter::DatabaseSpec db;
  for (int g = 0; g < kGenerations; ++g) {
    for (int i = 0; i < kWidth; ++i) {
      const bool parents = g + 1 < kGenerations && (i * 5 + g * 3) % 24 >= 11;
      db.individuals.push_back(
          RoyalPerson(rinOf(g, i), parents ? marriageOf(g + 1, (i * 7 + g * 3) % kMarriages) : std::int16_t{0}));
    }
  }
  for (int g = 1; g < kGenerations; ++g) {
    for (int m = 0; m < kMarriages; ++m) {
      const int wifeGeneration = (m + g - 1) % 4 != 0 ? g : std::min(g + 1, kGenerations - 1);
      db.marriages.push_back({marriageOf(g, m), rinOf(g, 2 * m), rinOf(wifeGeneration, 2 * m + 1)});
    }
  }
  return db;
}

// The worst start: the most generations, then the most slots. A child's
// ancestry holds its parents' and more, so only individuals who are
// nobody's parent can be it.
inline paf::Rin WorstStart(const dbwriter::DatabaseSpec& db, paf::Database& database, paf::Rin highestRin) {
  std::vector<bool> parent(static_cast<std::size_t>(highestRin) + 1, false);
  for (const dbwriter::MarriageSpec& marriage : db.marriages) {
    for (const std::int32_t partner : {marriage.firstPartner, marriage.secondPartner}) {
      parent[static_cast<std::size_t>(partner)] = true;
    }
  }
  ancestry::AncestryAnalysis worst;
  for (paf::Rin rin = 1; rin <= highestRin; ++rin) {
    if (parent[static_cast<std::size_t>(rin)]) continue;
    ancestry::AncestryAnalysis analysis;
    if (ancestry::AnalyseAncestry(database, highestRin, rin, analysis).refusal != ancestry::AnalysisRefusal::None)
      continue;
    if (analysis.deepestGeneration > worst.deepestGeneration ||
        (analysis.deepestGeneration == worst.deepestGeneration && analysis.totalSlots > worst.totalSlots)) {
      worst = std::move(analysis);
    }
  }
  return worst.startRin;
}

}  // namespace kinreach::bench
