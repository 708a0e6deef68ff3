// What a count will write, worked out before it starts from the walk of
// generations: list file n holds one line for every slot of generation
// n + 1, so a count whose last list file alone would hold 2^40 lines is
// planned at once.
#pragma once

#include <cstdint>
#include <vector>

#include "ancestry/pedigree.h"
#include "ancestry/slot_count.h"

namespace kinreach::ancestry {

struct CountPlan {
  // Whose ancestry is counted.
  Individual start = 0;
  // listLines[n - 1]: the lines of list file n, for every list file that
  // holds any; the count ends on the first empty one.
  std::vector<SlotCount> listLines;
  SlotCount totalLines;
  // What the list files take on the disk, in all and file by file (as
  // listLines; the empty last file takes no bytes). They all stay there
  // until the user's final key.
  SlotCount listBytes;
  std::vector<SlotCount> listFileBytes;
  // A count this long (kLongCountLines or more, its list files counted as
  // kLinesPerListFile lines each) shows its progress and can be abandoned.
  bool showsProgress = false;

  // The list files the count writes: those with lines and the empty one it
  // ends on.
  std::size_t ListFileCount() const { return listLines.size() + 1; }
};

// About a second of counting, in list lines; each list file costs about as
// much as this many of its lines besides (it is created, opened and closed).
inline constexpr std::uint64_t kLongCountLines = 50'000'000;
inline constexpr std::uint32_t kLinesPerListFile = 5'000;

// The plan for an ancestry without loops (the loop check has passed).
CountPlan PlanCount(Pedigree& pedigree, Individual start);

}  // namespace kinreach::ancestry
