// A place as described: up to four levels separated by commas, the most
// local first ("Leeds, Yorkshire, England"). Each level is one name-file
// entry; an empty level is no name.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kinreach::dbwriter {

inline constexpr std::size_t kPlaceLevels = 4;
using PlaceLevels = std::array<std::string, kPlaceLevels>;
using PlaceLevelViews = std::array<std::string_view, kPlaceLevels>;

// The levels view the place, trimmed of blanks. False, with `error`, for
// more than four levels or a level no name entry can hold.
bool SplitPlace(std::string_view place, PlaceLevelViews& levels, std::string& error);

}  // namespace kinreach::dbwriter
