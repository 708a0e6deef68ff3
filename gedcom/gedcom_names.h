// The parts of a GEDCOM personal name, "Given Names /Surname/ Suffix": the
// surname between the slashes, the given names before them, whatever
// follows the closing slash as the suffix.
#pragma once

#include <string_view>

namespace kinreach::gedcom {

// The parts view the name's value.
struct GedcomName {
  std::string_view given;  // the given names, between blanks, in order
  std::string_view surname;
  std::string_view suffix;

  bool operator==(const GedcomName&) const = default;
};

// Works on the bytes of any of the files' character sets, which all write
// "/" and blanks as ASCII. Parts are trimmed of blanks. A name without slashes is all given names;
// one with a single slash has the surname running to its end.
GedcomName SplitGedcomName(std::string_view value);

}  // namespace kinreach::gedcom
