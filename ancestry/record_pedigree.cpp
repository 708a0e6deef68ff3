/*
 * Turns marriage records into parents with roles and keeps them in a table by RIN. The constructor
 * walks the whole ancestry through the same lookup that later callers use, so the walk itself
 * fills the table.
 */
#include "ancestry/record_pedigree.h"

#include <algorithm>

#include "paf/marriage_file.h"

namespace kinreach::ancestry {

Parents ParentsOf(paf::Database& database, paf::Rin highestRin, const paf::ParentLink& link) {
  Parents parents;
  if (link.deleted || link.parentMarriage == 0) return parents;
  const paf::Partners partners = paf::ReadPartners(database, link.parentMarriage);
  const auto add = [&](std::int16_t partner, ParentRole role) {
    // A partner left out leaves no gap: a mother alone stands at index 0, and only her role tells
    // her from a father.
    if (!IsParent(partner, highestRin)) return;
    parents.individuals[static_cast<std::size_t>(parents.count)] = partner;
    parents.roles[static_cast<std::size_t>(parents.count++)] = role;
  };
  add(partners.first, ParentRole::Father);
  add(partners.second, ParentRole::Mother);
  return parents;
}

Parents ParentsOf(paf::Database& database, paf::Rin highestRin, paf::Rin rin) {
  return ParentsOf(database, highestRin, paf::ReadParentLink(database, rin));
}

// The table has an entry for 0 too: a highest RIN of 500 gives 501 entries, 40000 gives 32768.
// known_ takes its size from parents_, so parents_ must stay declared before it.
RecordPedigree::RecordPedigree(paf::Database& database, paf::Rin highestRin, paf::Rin start)
    : database_(database),
      highestRin_(highestRin),
      parents_(std::min(static_cast<std::size_t>(std::max(highestRin, 0)) + 1, kRinsOfParents)),
      known_(parents_.size(), false) {
  ReadAncestry(start);
}

void RecordPedigree::ReadAncestry(paf::Rin start) {
  const paf::DatabaseOperation reading(database_);
  if (static_cast<std::size_t>(start) >= parents_.size()) {
    beyond_ = start;
    beyondParents_ = ancestry::ParentsOf(database_, highestRin_, start);
  }
  std::vector<bool> met(parents_.size(), false);
  std::vector<paf::Rin> waiting{start};
  while (!waiting.empty()) {
    const paf::Rin rin = waiting.back();
    waiting.pop_back();
    for (const Individual parent : ParentsOf(rin)) {
      // Marking a parent before it waits lets each wait once, so the walk ends even when the
      // ancestry loops.
      if (met[static_cast<std::size_t>(parent)]) continue;
      met[static_cast<std::size_t>(parent)] = true;
      waiting.push_back(parent);
    }
  }
}

Parents RecordPedigree::ParentsOf(Individual rin) {
  // A beyond_ of 0 means that the start lies in the table.
  if (rin == beyond_ && beyond_ != 0) return beyondParents_;
  const auto index = static_cast<std::size_t>(rin);
  if (rin < 0 || index >= parents_.size()) return ancestry::ParentsOf(database_, highestRin_, rin);
  if (!known_[index]) {
    parents_[index] = ancestry::ParentsOf(database_, highestRin_, rin);
    known_[index] = true;
  }
  return parents_[index];
}

}  // namespace kinreach::ancestry
