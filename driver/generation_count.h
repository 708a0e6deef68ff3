// The count of ancestors, one generation at a time, over generation list
// files in the database directory.
#pragma once

#include <cstdint>
#include <string_view>

#include "paf/individual_file.h"
#include "platform/dos_files.h"

namespace kinreach::driver {

// Writes the whole report, takes the user's final key, closes the report
// file and deletes the generation list files.
void CountGenerations(std::string_view directory, paf::Rin highestRin, paf::Rin startRin,
                      paf::IndividualRecord& record, std::int16_t outputDestination,
                      platform::TextFileWriter& reportFile);

}  // namespace kinreach::driver
