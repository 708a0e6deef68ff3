/*
 * Cuts a name value at its slashes: "Anna Maria /Berg/ Jr" gives the given names "Anna" and
 * "Maria", the surname "Berg" and the suffix "Jr".
 */
#include "tools/gedcom_names.h"

#include "tools/gedcom_text.h"

namespace kinreach::tools {
namespace {

constexpr char kSurnameMark = '/';

}  // namespace

GedcomName SplitGedcomName(std::string_view value) {
  GedcomName name;
  const std::size_t open = value.find(kSurnameMark);
  name.given = SplitAtBlanks(value.substr(0, open));
  if (open == value.npos) return name;
  const std::size_t close = value.find(kSurnameMark, open + 1);
  // A surname without its closing slash runs to the end of the value, and no suffix is read.
  name.surname = TrimBlanks(value.substr(open + 1, close == value.npos ? value.npos : close - open - 1));
  if (close != value.npos) name.suffix = TrimBlanks(value.substr(close + 1));
  return name;
}

}  // namespace kinreach::tools
