/*
 * Finds the parents of an individual through the marriage that the child's parent link names. The
 * overload taking a RIN reads that link first. Partners that fail IsParent are skipped, so the
 * count can be 0, 1 or 2.
 */
#include "driver/parents.h"

#include "paf/marriage_file.h"

namespace kinreach::driver {

Parents ParentsOf(paf::Database& database, paf::Rin highestRin, const paf::ParentLink& link) {
  Parents parents;
  if (link.deleted || link.parentMarriage == 0) return parents;
  const paf::Partners partners = paf::ReadPartners(database, link.parentMarriage);
  for (const std::int16_t partner : {partners.first, partners.second}) {
    if (IsParent(partner, highestRin)) parents.rins[static_cast<std::size_t>(parents.count++)] = partner;
  }
  return parents;
}

Parents ParentsOf(paf::Database& database, paf::Rin highestRin, paf::Rin rin) {
  return ParentsOf(database, highestRin, paf::ReadParentLink(database, rin));
}

}  // namespace kinreach::driver
