/*
 * Walks the ancestry of one start, keeps the individuals with a parent missing, and sorts them by
 * the lowest of the numbers that the line table gives each.
 */
#include "ancestry/line_ends.h"

#include <algorithm>

#include "ancestry/ancestor_order.h"

namespace kinreach::ancestry {

std::string_view UnknownParentsWord(UnknownParents unknown) {
  switch (unknown) {
    case UnknownParents::Father: return "father";
    case UnknownParents::Mother: return "mother";
    case UnknownParents::Both: break;
  }
  return "both";
}

std::vector<LineEnd> LineEnds(Pedigree& pedigree, Individual start, const AhnentafelLines& lines, std::size_t most) {
  std::vector<LineEnd> ends;
  for (const Individual individual : ChildrenFirstOrder(pedigree, {start})) {
    const Parents parents = pedigree.ParentsOf(individual);
    const bool father = parents.Of(ParentRole::Father) != 0, mother = parents.Of(ParentRole::Mother) != 0;
    if (father && mother) continue;
    const AncestorNumbers& numbers = lines.Of(individual);
    // An individual without a number in the table is passed over, since front() needs an entry to
    // read.
    if (numbers.lowest.empty()) continue;
    const UnknownParents unknown = father   ? UnknownParents::Mother
                                   : mother ? UnknownParents::Father
                                            : UnknownParents::Both;
    ends.push_back({individual, numbers.lowest.front(), numbers.count, unknown});
  }
  // The sort must come before the cut: the walk gives children-first order, and cutting that would
  // not keep the lowest numbers.
  std::sort(ends.begin(), ends.end(), [](const LineEnd& a, const LineEnd& b) { return a.lowest < b.lowest; });
  if (most > 0 && ends.size() > most) ends.resize(most);
  return ends;
}

}  // namespace kinreach::ancestry
