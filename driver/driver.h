// The program's top level: title screen, database location, the
// "Identify Starting Individual" loop, the checks on the starting individual,
// the output destination and the report file.
#pragma once

#include <string_view>

#include "paf/database.h"

namespace kinreach::driver {

// Runs the whole dialogue from the title screen to "Return to System". With
// a database directory (as DirectoryFromLocation gives it) the
// database-location menu is left out.
void RunKinreach(std::string_view directory = {});
// The same on a database held in memory, a GEDCOM file read in: the
// database-location menu is left out, and the list files of each count go
// to a private folder.
void RunKinreach(paf::Database heldInMemory);

}  // namespace kinreach::driver
