// The page of kinreach-count: one HTML document that holds everything the
// count knows of each starting individual, each part a section with its
// heading: the generations with their totals, the chart drawn inline,
// where the lines end, the ancestors met most often, each side of the
// family, how the parents are related and the inbreeding coefficient; and
// for two individuals compared, what they share. It loads nothing, links
// to nothing and runs no script, so that it reads the same from a mail,
// a stick or a browser with JavaScript off.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "programs/count/count_data.h"
#include "programs/count/count_formats.h"
#include "programs/count/kinship_lists.h"

namespace kinreach::programs {

// How many line ends and repeated ancestors the page shows when the
// command line does not say.
inline constexpr std::size_t kPageListLength = 10;

// The lists the page needs: every one, with the lengths `asked` gives
// (--ends alone: every line end) or else kPageListLength; --common as
// asked. The same lists as `asked` wherever `asked` has one, so that the
// other formats can be written from them.
CountLists PageLists(const CountLists& asked);

// The page of `people`, analysed with PageLists; `pair` is the comparison
// of --common, when asked. Counts are written as
// programs/count/count_figures.h says, every text escaped as
// programs/common/markup_text.h says.
std::string CountPage(const std::vector<CountedPerson>& people, const std::optional<ComparedPair>& pair, bool exact);

}  // namespace kinreach::programs
