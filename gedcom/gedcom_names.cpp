/*
 * Cuts a personal name at its first two slashes into trimmed views of the caller's text, which
 * must outlive the result.
 */
#include "gedcom/gedcom_names.h"

#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr char kSurnameMark = '/';

}  // namespace

GedcomName SplitGedcomName(std::string_view value) {
  GedcomName name;
  const std::size_t open = value.find(kSurnameMark);
  name.given = platform::TrimBlanks(value.substr(0, open));
  if (open == value.npos) return name;
  const std::size_t close = value.find(kSurnameMark, open + 1);
  name.surname = platform::TrimBlanks(value.substr(open + 1, close == value.npos ? value.npos : close - open - 1));
  // A further slash stays in the suffix: "A /B/ C/D" gives "C/D".
  if (close != value.npos) name.suffix = platform::TrimBlanks(value.substr(close + 1));
  return name;
}

}  // namespace kinreach::gedcom
