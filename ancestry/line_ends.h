// Where the lines of an ancestry end: every individual of it (the start
// too) with a parent not recorded, nearest first. It is the research list
// of a genealogist: finding the parent of a line's end fills a slot of the
// next generation for every line that reaches it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ancestry/ahnentafel_lines.h"
#include "ancestry/pedigree.h"
#include "ancestry/slot_count.h"

namespace kinreach::ancestry {

// Which parents of a line's end are not recorded.
enum class UnknownParents { Father, Mother, Both };
// "father", "mother" or "both".
std::string_view UnknownParentsWord(UnknownParents unknown);

struct LineEnd {
  Individual individual = 0;
  AhnentafelNumber lowest;  // its lowest number; its generation is the first the individual stands in
  SlotCount numbers;        // how many numbers it has: the lines that reach it
  UnknownParents unknown = UnknownParents::Both;
  // The slots one unknown parent, once found, would fill in the
  // generations after the individual's: one for each line, so `numbers`.
  const SlotCount& Fills() const { return numbers; }
};

// Nearest first: by the lowest number, so by generation and then by
// number. At most `most` ends (all of them for 0).
std::vector<LineEnd> LineEnds(Pedigree& pedigree, Individual start, const AhnentafelLines& lines, std::size_t most);

}  // namespace kinreach::ancestry
