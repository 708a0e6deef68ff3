// What the driver keeps for the whole run and for the pass under way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ancestry/count_plan.h"
#include "ancestry/record_pedigree.h"
#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::driver {

struct DriverState {
  // The database, opened once its location is known. Its directory is the
  // one every database and list file name is appended to.
  std::optional<paf::Database> database;
  // A database held in memory (a GEDCOM file read in) has no folder of its
  // own for the list files: they go to a private one.
  bool listFilesApart = false;
  paf::Rin highestRin = 0;
  // The starting individual of the pass, and the one record every step
  // reads individuals into.
  paf::Rin startRin = 0;
  paf::IndividualRecord record;
  // The ancestry of the pass's starting individual, read once for its loop
  // check, its plan and its count; and what that count will write.
  std::optional<ancestry::RecordPedigree> pedigree;
  ancestry::CountPlan plan;
  // Windows opened and not yet closed: 0, 1 or 2.
  int openWindows = 0;
};

}  // namespace kinreach::driver
