// The lists kinreach-count can give after an individual's generations,
// made from its pedigree by the ancestry layer: where the lines end, the
// Ahnentafel numbers of the ancestors met most often, how the parents are
// related with the inbreeding coefficient, each side of the family; and,
// for two individuals, what they share.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ancestry/ahnentafel_lines.h"
#include "ancestry/ancestry_analysis.h"
#include "ancestry/common_ancestors.h"
#include "ancestry/dyadic_fraction.h"
#include "ancestry/family_sides.h"
#include "ancestry/line_ends.h"
#include "ancestry/pedigree.h"
#include "ancestry/relationship_words.h"

namespace kinreach::programs {

// Which lists follow the figures.
struct CountLists {
  std::size_t repeated = 0;   // the first N of the most repeated ancestors
  bool ends = false;          // where the lines end
  std::size_t endsShown = 0;  // the first N of them; 0 for all
  bool relation = false;      // how the parents are related, and F
  bool sides = false;         // each side of the family
  bool common = false;        // what two individuals share
};

// The lowest Ahnentafel numbers kept for each ancestor met most often.
inline constexpr std::size_t kNumbersShown = 3;

// Two individuals and the ancestors they share.
struct SharedAncestry {
  ancestry::Individual first = 0, second = 0;
  ancestry::CommonAncestry common;
  std::string words;                 // their relationship; "" when they share no ancestor
  ancestry::DyadicFraction kinship;  // phi(first, second)
};

struct PersonLists {
  std::vector<ancestry::LineEnd> ends;  // as many as shown
  std::size_t endsInAll = 0;
  // The lowest numbers of each repeated ancestor shown, in the order of
  // the analysis's list.
  std::vector<std::vector<ancestry::AhnentafelNumber>> repeatedNumbers;
  std::optional<SharedAncestry> parents;  // with --relation, when both parents are recorded
  ancestry::DyadicFraction inbreeding;    // with --relation: F of the start
  std::optional<std::array<ancestry::SideAncestry, ancestry::kFamilySideCount>> sides;
};

// The lowest numbers of the repeated ancestor `i` of the list; none when
// they were not made.
const std::vector<ancestry::AhnentafelNumber>& RepeatedNumbers(const PersonLists& lists, std::size_t i);

using SexOf = std::function<ancestry::Sex(ancestry::Individual)>;

// The lists `asked` of the start of `analysis`, whose ancestry the loop
// check has let by; the sides' counts worked out to `precision`.
PersonLists MakePersonLists(ancestry::Pedigree& pedigree, const ancestry::AncestryAnalysis& analysis,
                            const CountLists& asked, const SexOf& sexOf, ancestry::CountPrecision precision);

// What `first` and `second` share; both of `pedigree`, their ancestries
// without a loop.
SharedAncestry MakeSharedAncestry(ancestry::Pedigree& pedigree, ancestry::Individual first, ancestry::Individual second,
                                  const SexOf& sexOf);

// Every individual the lists name, so that their names are read.
std::vector<ancestry::Individual> NamedInLists(const PersonLists& lists);
std::vector<ancestry::Individual> NamedInShared(const SharedAncestry& shared);

}  // namespace kinreach::programs
