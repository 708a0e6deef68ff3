// The count of ancestors, one generation at a time. A generation lives on
// disk as a generation list file of RINs in the database directory; each
// list is made by reading the one before and writing down the parents of
// every individual in it, until a generation comes out empty. The list
// files lie in the database's folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "driver/count_plan.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"

namespace kinreach::driver {

// "KR01.LST", ..., "KR09.LST", "KR010.LST": the name of list file n.
std::string ListFileName(int listNumber);
inline constexpr std::string_view kListFilePattern = "KR0*.LST";

// A RIN on a loop in the ancestry of `startRin` (an individual recorded
// among its own ancestors), or 0 when the ancestry has none. Such an
// ancestry would never give an empty generation.
paf::Rin FindAncestryLoop(paf::Database& database, paf::Rin highestRin, paf::Rin startRin);

// Writes the whole report, takes the user's final key, closes the report
// file and deletes the generation list files. The plan says how many lines
// each list file will hold; a count that will take a while shows on the
// row of the next generation's line how far it has come, and Esc abandons
// it: the list files are deleted, the report file closed as far as it
// got, and the user told so.
void CountGenerations(paf::Database& database, paf::Rin highestRin, paf::Rin startRin,
                      const paf::IndividualRecord& record, std::int16_t outputDestination,
                      platform::TextFileWriter& reportFile, const CountPlan& plan);

}  // namespace kinreach::driver
