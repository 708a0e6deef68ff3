// The lists of programs/count/kinship_lists.h in kinreach-count's text
// format, each after a blank line, with its heading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "ancestry/ancestry_analysis.h"
#include "ancestry/family_sides.h"
#include "paf/individual_file.h"
#include "programs/count/kinship_lists.h"
#include "programs/count/rin_labels.h"

namespace kinreach::programs {

// UTF-8 names of the individuals the lists show, by RIN.
using AncestorNames = std::map<paf::Rin, std::string>;

// The sides' names, in FamilySide order.
inline constexpr std::string_view kSideNames[ancestry::kFamilySideCount] = {
    "Father's side", "Mother's side", "Father's father", "Father's mother", "Mother's father", "Mother's mother"};
inline constexpr std::size_t kFirstQuarter = 2;  // the quarters follow the parents' sides
inline constexpr std::string_view kNoQuarterSentence =
    "No grandparent's slot is reached: the ancestry ends before generation 3.";
inline constexpr std::string_view kSidesCompletenessNote =
    "Completeness: the sum of slots / possible over the generations above the side's first individual.";

// What the list of the ancestors met most often holds, and what stands in
// its place when no one is met twice.
inline constexpr std::string_view kRepeatedLead =
    "The ancestors met most often, with their lowest Ahnentafel numbers and lines:";
inline constexpr std::string_view kNoRepeatSentence = "No ancestor stands in more than one slot.";

// What the list of line ends holds, and what its columns No. and Lines are.
inline constexpr std::string_view kEndsLead =
    "Where the lines end, nearest first: each individual with a parent not recorded.";
inline constexpr std::string_view kEndsNumberNote =
    "No.: the lowest Ahnentafel number (the start 1, a father 2n, a mother 2n + 1).";
inline constexpr std::string_view kEndsLinesNote =
    "Lines: the lines that reach the individual, so the numbers it has, and the slots of the next generation that "
    "each unknown parent, once found, would fill.";

// "The first 10 of 18.", under a list cut short.
std::string FirstOfAll(std::size_t shown, std::size_t all);

// How many common ancestors two individuals have, after their nearest.
std::string CommonInAll(std::int64_t all);

// The lists asked for, in the order: the ancestors met most often, where
// the lines end, how the parents are related, each side of the family.
// Counts are written as programs/count/count_figures.h says.
// Lines fit `columns` as programs/count/text_table.h wraps them.
std::string PersonListsText(const ancestry::AncestryAnalysis& analysis, const PersonLists& lists,
                            const CountLists& asked, const AncestorNames& names, const RinLabels& labels,
                            std::size_t columns, bool exact);

// What two individuals share (--common).
std::string SharedAncestryText(const SharedAncestry& shared, const AncestorNames& names, const RinLabels& labels,
                               std::size_t columns, bool exact);

// A kinship or inbreeding coefficient: "0", "5/32 = 0.15625", the
// denominator past 20 digits as its power of two.
std::string CoefficientText(const ancestry::DyadicFraction& coefficient, bool exact);

}  // namespace kinreach::programs
