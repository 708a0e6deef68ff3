// Test support: databases of a known shape, described for the database
// writer.
#pragma once

#include <cstdint>
#include <string>

#include "dbwriter/database_writer.h"

namespace kinreach::test_support {

// RIN 1 starts; generation g >= 2 is RINs 2g - 2 and 2g - 1, both children
// of the couple of the generation above, up to generation `deepest`:
// generation g holds 2^(g-1) slots filled by two individuals, and list file
// n of a count 2^n lines.
inline dbwriter::DatabaseSpec DoublingPedigree(int deepest) {
  const auto person = [](std::int32_t rin, std::int16_t parentMarriage) {
    dbwriter::IndividualSpec individual;
    individual.rin = rin;
    individual.surname = rin == 1 ? "START" : "ANCESTOR";
    individual.given1 = "N" + std::to_string(rin);
    individual.sex = rin % 2 ? 'F' : 'M';
    individual.parentMarriage = parentMarriage;
    return individual;
  };
  dbwriter::DatabaseSpec db;
  db.individuals.push_back(person(1, 1));
  for (int g = 2; g <= deepest; ++g) {
    const auto marriage = static_cast<std::int16_t>(g < deepest ? g : 0);
    for (const int rin : {2 * g - 2, 2 * g - 1}) db.individuals.push_back(person(rin, marriage));
    db.marriages.push_back({static_cast<std::int16_t>(g - 1), 2 * g - 2, 2 * g - 1});
  }
  return db;
}

// RIN k's father is RIN k + 1, up to RIN n + 1, who has no parents: n + 1
// generations of one slot each, beside a possible of 2^n at the top.
inline dbwriter::DatabaseSpec ChainPedigree(int n) {
  dbwriter::DatabaseSpec db;
  for (int rin = 1; rin <= n + 1; ++rin) {
    dbwriter::IndividualSpec individual;
    individual.rin = rin;
    individual.surname = "CHAIN";
    individual.sex = 'M';
    individual.parentMarriage = static_cast<std::int16_t>(rin <= n ? rin : 0);
    db.individuals.push_back(individual);
    if (rin <= n) db.marriages.push_back({static_cast<std::int16_t>(rin), rin + 1, 0});
  }
  return db;
}

// RIN k's parents are RINs k + 1 and k + 2, up to RIN n; RINs n + 1 and
// n + 2 have none. Generation g holds RINs g to 2g - 1, each standing in
// many generations, with slots of the binomial sums of a ladder.
inline dbwriter::DatabaseSpec LadderPedigree(int n) {
  dbwriter::DatabaseSpec db;
  for (int rin = 1; rin <= n + 2; ++rin) {
    dbwriter::IndividualSpec individual;
    individual.rin = rin;
    individual.surname = "LADDER";
    individual.sex = rin % 2 ? 'F' : 'M';
    individual.parentMarriage = static_cast<std::int16_t>(rin <= n ? rin : 0);
    db.individuals.push_back(individual);
    if (rin <= n) db.marriages.push_back({static_cast<std::int16_t>(rin), rin + 1, rin + 2});
  }
  return db;
}

}  // namespace kinreach::test_support
