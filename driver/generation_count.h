// The count of ancestors, one generation at a time. A generation lives on
// disk as a generation list file of RINs; each list is made by reading the
// one before and writing down the parents of every individual in it, until
// a generation comes out empty.
#pragma once

#include <string>

#include "ancestry/count_plan.h"
#include "ancestry/pedigree.h"
#include "driver/list_files.h"
#include "driver/report.h"
#include "driver/report_echo.h"
#include "paf/individual_file.h"

namespace kinreach::driver {

// What a count leaves to its caller: how the report ended (and for a count
// that a list file failed, why), and the list files, which stay on disk
// until the outcome goes (after the user's final key).
struct CountOutcome {
  ReportEnd end;
  ListFiles listFiles;
  std::string failure;
};

// Writes the report below its heading, from the first generation to the
// closing lines (or the no-parents line), and ends the echo; the list files
// lie in `folder`, which the caller has taken for the count. The parents
// come from the pedigree the plan was made from, and the plan says whose
// ancestry to count and how many lines each list file will hold; a
// count that will take a while shows on the row of the next generation's
// line how far it has come, and Esc abandons it: the list files are
// deleted and the echo ended as far as the report got. A list file that
// cannot be created, written or read stops the count the same way.
CountOutcome CountGenerations(const ListFolder& folder, ancestry::Pedigree& pedigree, const ancestry::CountPlan& plan,
                              ReportEcho& echo);

}  // namespace kinreach::driver
