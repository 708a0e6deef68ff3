#include "dbwriter/place_levels.h"

#include "dbwriter/name_tree.h"
#include "platform/text_blanks.h"

namespace kinreach::dbwriter {

bool SplitPlace(std::string_view place, PlaceLevelViews& levels, std::string& error) {
  levels = {};
  if (platform::TrimBlanks(place).empty()) return true;
  std::size_t level = 0;
  for (std::size_t start = 0;; ++level) {
    const std::size_t comma = place.find(',', start);
    if (level == kPlaceLevels) {
      error = "place \"" + std::string(place) + "\" has more than four levels";
      return false;
    }
    levels[level] = platform::TrimBlanks(place.substr(start, comma - start));
    if (!CheckNameText(levels[level], error)) return false;
    if (comma == place.npos) return true;
    start = comma + 1;
  }
}

}  // namespace kinreach::dbwriter
