// The report of one count: the heading, one line per generation, the closing
// lines or the no-parents line; each line on the screen and echoed to the
// printer or the report file as the output destination says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ancestry/number_picture.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"

namespace kinreach::driver {

// The heading is centred on the screen; on paper and in the file it stands
// one column further right.
void WriteReportHeading(paf::Database& database, paf::Rin startRin, const paf::IndividualRecord& record,
                        std::int16_t outputDestination, platform::TextFileWriter& reportFile);

// Generation g = n + 1 with `ancestorCount` of the 2^n it could hold.
// The powers of two follow the count from generation to generation.
void WriteGenerationLine(int generation, std::int64_t ancestorCount, int listNumber, ancestry::PowersOfTwo& powers,
                         std::int16_t outputDestination, platform::TextFileWriter& reportFile);

// Names generation n as the last and n + 1 as the first without entries,
// closes the report file and waits for the user's key; keys typed before the
// prompt are thrown away, and a report longer than the screen can be
// scrolled back while the prompt waits.
void WriteClosingLines(int listNumber, std::int16_t outputDestination, platform::TextFileWriter& reportFile);

// The whole report of a starting individual without countable parents;
// closes the report file and waits for the user's key, keys typed before the
// prompt thrown away.
void WriteNoParentsLine(paf::Rin startRin, std::int16_t outputDestination, platform::TextFileWriter& reportFile);

// The end of a count the user abandoned: the printer's job ended or the
// report file closed as far as the report got, then "Count abandoned.  Hit
// <Enter>" on row 23 and the user's key, keys typed before it thrown away.
void WriteAbandonedLine(std::int16_t outputDestination, platform::TextFileWriter& reportFile);

}  // namespace kinreach::driver
