// What a count will write, worked out before it starts. Each generation is
// held as the individuals in it with the number of lines (slots) each
// fills, so the work follows the distinct individuals of each generation,
// not its lines: a pedigree of two individuals repeated over forty
// generations, whose last list file alone would hold 2^40 lines, is planned
// at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ancestry/slot_count.h"
#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::driver {

struct CountPlan {
  // Whose ancestry is counted, in a database whose RINs end at highestRin.
  paf::Rin startRin = 0;
  paf::Rin highestRin = 0;
  // listLines[n - 1]: the lines of list file n, for every list file that
  // holds any; the count ends on the first empty one.
  std::vector<ancestry::SlotCount> listLines;
  ancestry::SlotCount totalLines;
  // What the list files take on the disk. They all stay there until the
  // user's final key.
  ancestry::SlotCount listBytes;
  // A count this long (kLongCountLines or more, its list files counted as
  // kLinesPerListFile lines each) shows its progress and can be abandoned.
  bool showsProgress = false;
};

// About a second of counting, in list lines; each list file costs about as
// much as this many of its lines besides (it is created, opened and closed).
inline constexpr std::uint64_t kLongCountLines = 50'000'000;
inline constexpr std::uint32_t kLinesPerListFile = 5'000;

// The plan for an ancestry without loops (the loop check has passed).
CountPlan PlanCount(paf::Database& database, paf::Rin highestRin, paf::Rin startRin);

// A number of bytes as a person reads it, in decimal units: "512 B",
// "4.2 kB", "31 GB", "1.2 TB" (one decimal below 10).
std::string DiskSizeText(const ancestry::SlotCount& bytes);

// The refusal when the list files would not fit in the free space of the
// database folder's file system; empty when they fit or the free space is
// unknown.
std::string DiskRefusal(const CountPlan& plan, const std::string& directory);

}  // namespace kinreach::driver
