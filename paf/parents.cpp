#include "paf/parents.h"

#include "paf/marriage_file.h"

namespace kinreach::paf {

Parents ParentsOf(Database& database, Rin highestRin, const ParentLink& link) {
  Parents parents;
  if (link.deleted || link.parentMarriage == 0) return parents;
  const Partners partners = ReadPartners(database, link.parentMarriage);
  for (const std::int16_t partner : {partners.first, partners.second}) {
    if (IsParent(partner, highestRin)) parents.rins[static_cast<std::size_t>(parents.count++)] = partner;
  }
  return parents;
}

Parents ParentsOf(Database& database, Rin highestRin, Rin rin) {
  return ParentsOf(database, highestRin, ReadParentLink(database, rin));
}

}  // namespace kinreach::paf
