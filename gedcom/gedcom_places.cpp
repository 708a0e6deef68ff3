#include "gedcom/gedcom_places.h"

#include <string>
#include <vector>

#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr char kJurisdictionMark = ',';

}  // namespace

GedcomPlace SplitGedcomPlace(std::string_view value) {
  GedcomPlace place;
  if (platform::TrimBlanks(value).empty()) return place;
  std::vector<std::string> jurisdictions;
  for (std::size_t start = 0;;) {
    const std::size_t comma = value.find(kJurisdictionMark, start);
    jurisdictions.emplace_back(platform::TrimBlanks(value.substr(start, comma == value.npos ? value.npos : comma - start)));
    if (comma == value.npos) break;
    start = comma + 1;
  }
  place.cut = jurisdictions.size() > dbwriter::kPlaceLevels;
  const std::size_t first = place.cut ? jurisdictions.size() - dbwriter::kPlaceLevels : 0;
  for (std::size_t i = first; i < jurisdictions.size(); ++i) place.levels[i - first] = std::move(jurisdictions[i]);
  return place;
}

}  // namespace kinreach::gedcom
