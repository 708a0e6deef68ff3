/*
 * Works out the figures behind the optional lists for one individual or a pair and leaves the
 * wording of them to others. MakePersonLists fills only the parts that were asked for, and goes
 * through MakeSharedAncestry when both parents are recorded. NamedInLists and NamedInShared then
 * gather from the results the individuals whose names are needed.
 */
#include "programs/count/kinship_lists.h"

#include <algorithm>

#include "ancestry/kinship.h"

namespace kinreach::programs {

SharedAncestry MakeSharedAncestry(ancestry::Pedigree& pedigree, ancestry::Individual first, ancestry::Individual second,
                                  const SexOf& sexOf) {
  SharedAncestry shared;
  shared.first = first;
  shared.second = second;
  shared.common = ancestry::FindCommonAncestors(pedigree, first, second);
  // With no shared ancestor the words stay empty. With several nearest ones, the first alone
  // settles the wording.
  if (!shared.common.nearest.empty()) {
    const ancestry::CommonAncestor& nearest = shared.common.nearest.front();
    const ancestry::KinSteps steps{nearest.stepsFromFirst, nearest.stepsFromSecond, !shared.common.withPartner};
    shared.words = ancestry::RelationshipWords(steps, sexOf(first), sexOf(second));
  }
  ancestry::Kinship kinship(pedigree, {first, second});
  shared.kinship = kinship.Coefficient(first, second);
  return shared;
}

PersonLists MakePersonLists(ancestry::Pedigree& pedigree, const ancestry::AncestryAnalysis& analysis,
                            const CountLists& asked, const SexOf& sexOf, ancestry::CountPrecision precision) {
  PersonLists lists;
  const ancestry::Individual start = analysis.startRin;
  // Keeps the index below within the analysis's list: 10 asked of 4 gives 4.
  const std::size_t repeated = std::min(asked.repeated, analysis.repeated.size());
  if (asked.ends || repeated > 0) {
    const ancestry::AhnentafelLines lines(pedigree, start, kNumbersShown);
    if (asked.ends) {
      lists.ends = ancestry::LineEnds(pedigree, start, lines, 0);
      // Counted before the cut, so that the text can still say how many there were.
      lists.endsInAll = lists.ends.size();
      if (asked.endsShown > 0 && lists.ends.size() > asked.endsShown) lists.ends.resize(asked.endsShown);
    }
    for (std::size_t i = 0; i < repeated; ++i) {
      lists.repeatedNumbers.push_back(lines.Of(analysis.repeated[i].rin).lowest);
    }
  }
  if (asked.relation) {
    const ancestry::Parents parents = pedigree.ParentsOf(start);
    const ancestry::Individual father = parents.Of(ancestry::ParentRole::Father);
    const ancestry::Individual mother = parents.Of(ancestry::ParentRole::Mother);
    // 0 stands for a parent not recorded. Then `parents` stays unset, which RelationText tests
    // for, and `inbreeding` keeps its default value.
    if (father != 0 && mother != 0) {
      lists.parents = MakeSharedAncestry(pedigree, father, mother, sexOf);
      lists.inbreeding = lists.parents->kinship;  // F is the kinship of the parents
    }
  }
  if (asked.sides) lists.sides = ancestry::FamilySides(pedigree, start, precision);
  return lists;
}

const std::vector<ancestry::AhnentafelNumber>& RepeatedNumbers(const PersonLists& lists, std::size_t i) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<ancestry::AhnentafelNumber> kNone;
  return i < lists.repeatedNumbers.size() ? lists.repeatedNumbers[i] : kNone;
}

std::vector<ancestry::Individual> NamedInShared(const SharedAncestry& shared) {
  std::vector<ancestry::Individual> named{shared.first, shared.second};
  for (const ancestry::CommonAncestor& ancestor : shared.common.nearest) named.push_back(ancestor.individual);
  return named;
}

// May name an individual twice. The repeated ancestors are not among them, as the lists hold only
// their numbers.
std::vector<ancestry::Individual> NamedInLists(const PersonLists& lists) {
  std::vector<ancestry::Individual> named;
  for (const ancestry::LineEnd& end : lists.ends) named.push_back(end.individual);
  if (lists.parents) {
    const std::vector<ancestry::Individual> shared = NamedInShared(*lists.parents);
    named.insert(named.end(), shared.begin(), shared.end());
  }
  if (lists.sides) {
    for (const ancestry::SideAncestry& side : *lists.sides) {
      if (side.head != 0) named.push_back(side.head);
    }
  }
  return named;
}

}  // namespace kinreach::programs
