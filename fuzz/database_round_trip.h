// A database that reads, written as GEDCOM by the export and imported
// again: the same individuals, their dates and their parents, and a second
// round gives the same three files byte for byte.
#pragma once

#include "paf/database.h"

namespace kinreach::fuzz {

void CheckGedcomRoundTrip(paf::Database& database);

}  // namespace kinreach::fuzz
