// What the driver keeps for the whole run and for the pass under way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "driver/count_plan.h"
#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::driver {

struct DriverState {
  // The database, opened once its location is known. Its directory is the
  // one every database and list file name is appended to.
  std::optional<paf::Database> database;
  paf::Rin highestRin = 0;
  // The starting individual of the pass, and the one record every step
  // reads individuals into.
  paf::Rin startRin = 0;
  paf::IndividualRecord record;
  // What the count of the pass's starting individual will write.
  CountPlan plan;
  // Windows opened and not yet closed: 0, 1 or 2.
  int openWindows = 0;
};

}  // namespace kinreach::driver
