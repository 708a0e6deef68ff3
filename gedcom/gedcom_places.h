// GEDCOM places, "Leeds, Yorkshire, England": jurisdictions separated by
// commas, the most local first, as the four place levels of an event.
#pragma once

#include <string_view>

#include "dbwriter/place_levels.h"

namespace kinreach::gedcom {

struct GedcomPlace {
  dbwriter::PlaceLevelViews levels;  // viewing the value, trimmed; an empty jurisdiction stays an empty level
  bool cut = false;    // the place had more levels than four
};

// Works on the bytes of any of the files' character sets, which all write
// "," and blanks as ASCII. A place of more than four jurisdictions keeps the last four, the widest:
// files name their places country last, so the levels stay in step with
// those of the other places (the country on level 4), and what is lost is
// the most local detail, such as a farm or a church.
GedcomPlace SplitGedcomPlace(std::string_view value);

}  // namespace kinreach::gedcom
