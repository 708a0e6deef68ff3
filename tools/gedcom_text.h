// Small text helpers shared by the readers of GEDCOM values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinreach::tools {

// Blank characters between the words of a value.
inline constexpr std::string_view kGedcomBlanks = " \t";

// The text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);
// a-z as A-Z, nothing else changed.
std::string UpperAscii(std::string_view text);
// The words between runs of blanks.
std::vector<std::string> SplitAtBlanks(std::string_view text);

}  // namespace kinreach::tools
