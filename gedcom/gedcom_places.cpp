#include "gedcom/gedcom_places.h"

#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr char kJurisdictionMark = ',';

}  // namespace

// One walk over the value, the last four jurisdictions kept in turn in a
// ring of four levels.
GedcomPlace SplitGedcomPlace(std::string_view value) {
  GedcomPlace place;
  if (platform::TrimBlanks(value).empty()) return place;
  dbwriter::PlaceLevelViews ring;
  std::size_t count = 0;
  for (std::size_t start = 0;; ++count) {
    const std::size_t comma = value.find(kJurisdictionMark, start);
    const std::size_t end = comma == value.npos ? value.size() : comma;
    ring[count % ring.size()] = platform::TrimBlanks(value.substr(start, end - start));
    if (comma == value.npos) break;
    start = comma + 1;
  }
  ++count;
  place.cut = count > dbwriter::kPlaceLevels;
  const std::size_t first = place.cut ? count - dbwriter::kPlaceLevels : 0;
  for (std::size_t level = 0; level < count - first; ++level) place.levels[level] = ring[(first + level) % ring.size()];
  return place;
}

}  // namespace kinreach::gedcom
