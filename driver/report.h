// The report of one count: the heading, one line per generation, the closing
// lines or the no-parents line; each line on the screen and echoed as the
// report's echo says. Then the prompt that ends the report and the user's
// key.
#pragma once

#include <cstdint>
#include <string_view>

#include "ancestry/number_picture.h"
#include "driver/report_echo.h"
#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::driver {

// The heading is centred on the screen; on paper and in the file it stands
// one column further right.
void WriteReportHeading(paf::Database& database, paf::Rin startRin, const paf::IndividualRecord& record,
                        ReportEcho& echo);

// Generation g = n + 1 with `ancestorCount` of the 2^n it could hold.
// The powers of two follow the count from generation to generation.
void WriteGenerationLine(int generation, std::int64_t ancestorCount, int listNumber, ancestry::PowersOfTwo& powers,
                         ReportEcho& echo);

// Names generation n as the last and n + 1 as the first without entries,
// and ends the echo.
void WriteClosingLines(int listNumber, ReportEcho& echo);

// The whole report of a starting individual without countable parents; the
// echo ended.
void WriteNoParentsLine(paf::Rin startRin, ReportEcho& echo);

// How a report ended, which says what its final prompt is: Failed when a
// list file could not be made, written or read.
enum class ReportEnd { Counted, NoParents, Abandoned, Failed };

// The final prompt of a report and the user's key, keys typed before the
// prompt stood thrown away. After the closing lines, "Hit <Enter>" below
// them, and a report longer than the screen can be scrolled back while it
// waits; after the no-parents line, "  Hit <Enter>" behind it; after an
// abandoned count, "Count abandoned.  Hit <Enter>", and after a failed one
// the failure, below the report's last line with a blank row between. A
// printer or report file that fails is told where the report has got to.
void WaitAtReportEnd(ReportEnd end, std::string_view failure = {});

}  // namespace kinreach::driver
