// The report of one count: the heading, one line per generation, the closing
// lines or the no-parents line; on the screen and echoed to the printer or
// the report file.
#pragma once

#include <cstdint>
#include <string_view>

#include "paf/individual_file.h"
#include "platform/dos_files.h"

namespace kinreach::driver {

void WriteReportHeading(std::string_view directory, paf::Rin startRin, const paf::IndividualRecord& record,
                        std::int16_t outputDestination, platform::TextFileWriter& reportFile);

}  // namespace kinreach::driver
