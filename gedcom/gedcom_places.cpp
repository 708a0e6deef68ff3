#include "gedcom/gedcom_places.h"

#include <algorithm>

#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr char kJurisdictionMark = ',';

}  // namespace

GedcomPlace SplitGedcomPlace(std::string_view value) {
  GedcomPlace place;
  if (platform::TrimBlanks(value).empty()) return place;
  const auto count = static_cast<std::size_t>(std::count(value.begin(), value.end(), kJurisdictionMark)) + 1;
  place.cut = count > dbwriter::kPlaceLevels;
  const std::size_t first = place.cut ? count - dbwriter::kPlaceLevels : 0;
  std::size_t start = 0;
  for (std::size_t jurisdiction = 0; jurisdiction < count; ++jurisdiction) {
    const std::size_t comma = std::min(value.find(kJurisdictionMark, start), value.size());
    if (jurisdiction >= first) {
      place.levels[jurisdiction - first] = platform::TrimBlanks(value.substr(start, comma - start));
    }
    start = comma + 1;
  }
  return place;
}

}  // namespace kinreach::gedcom
