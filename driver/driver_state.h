// What the driver keeps for the whole run and for the pass under way.
#pragma once

#include <cstdint>
#include <string>

#include "driver/driver.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"

namespace kinreach::driver {

struct DriverState {
  // Set once at start-up; every database file name is appended to it.
  std::string directory;
  paf::Rin highestRin = 0;
  // The starting individual of the pass, and the one record every step
  // reads individuals into.
  paf::Rin startRin = 0;
  paf::IndividualRecord record;
  std::int16_t outputDestination = kScreenOnly;
  // Open only while a report goes to a file.
  platform::TextFileWriter reportFile;
  // Windows opened and not yet closed: 0, 1 or 2.
  int openWindows = 0;
};

}  // namespace kinreach::driver
