// The lines of a GEDCOM file: "level [@xref@] TAG [value]", one a line,
// ended by CR, LF or CR LF, the level optionally indented with blanks.
// CONC and CONT lines continue the value of the line one level above them
// and are folded into it, so they never appear as lines of their own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kinreach::tools {

struct GedcomLine {
  int level = 0;
  std::string xref;   // without its @ signs; empty when the line has none
  std::string tag;    // in capitals
  std::string value;  // the bytes after the tag and one blank, continuations appended
  int lineNumber = 0;  // in the file, counted from 1
  // One past the last line of this line's subtree: the lines below it, at
  // deeper levels, are those from its index + 1 up to `end`.
  std::size_t end = 0;
};

// False, with `error` saying why (and on which line), for a text whose first
// line is not "0 HEAD" or that holds a line of another form. Empty lines are
// passed over, and so is a DOS end-of-file byte (^Z) at the very end.
bool ReadGedcomLines(std::string_view text, std::vector<GedcomLine>& lines, std::string& error);

// Calls `visit(index)` for each line directly below line `parent`.
template <typename Visit>
void ForEachChild(const std::vector<GedcomLine>& lines, std::size_t parent, Visit visit) {
  for (std::size_t child = parent + 1; child < lines[parent].end; child = lines[child].end) visit(child);
}

// The xref a pointer value such as "@F12@" names, without its @ signs;
// empty for a value that is no pointer.
std::string_view PointerIn(std::string_view value);

}  // namespace kinreach::tools
