// Blanks and the words between them, as the readers of GEDCOM values, of
// typed dates and of places see them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinreach::platform {

// The blank and the tab, which stand between the words of a value.
inline constexpr std::string_view kBlanks = " \t";

// The text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);
// The words between runs of blanks.
std::vector<std::string> SplitAtBlanks(std::string_view text);

}  // namespace kinreach::platform
