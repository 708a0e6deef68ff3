// The lines of a GEDCOM file: "level [@xref@] TAG [value]", one a line,
// ended by CR, LF or CR LF, the level optionally indented with blanks.
// CONC and CONT lines continue the value of the line one level above them
// and are folded into it, so they never appear as lines of their own; in a
// file of GEDCOM 7, which has no CONC, a CONC stays a line of its own. A
// NOTE, which nothing reads, keeps only the value of its own line.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kinreach::gedcom {

// The parts of a line view the text it was read from, or a text of the
// GedcomFile that holds it (a joined value, a tag put in capitals).
struct GedcomLine {
  int level = 0;
  int lineNumber = 0;      // in the file, counted from 1
  std::string_view xref;   // without its @ signs; empty when the line has none
  std::string_view tag;    // in capitals
  std::string_view value;  // the bytes after the tag and one blank, continuations appended
  // One past the last line of this line's subtree: the lines below it, at
  // deeper levels, are those from its index + 1 up to `end`.
  std::size_t end = 0;
};

// The tag of a line that continues the value above it on the same line,
// which GEDCOM 7 does not have.
inline constexpr std::string_view kConcatenationTag = "CONC";

// The version of the standard a file's header (HEAD.GEDC.VERS) names: 7.0
// or any 7.x, or an earlier one (5.5.1, 5.5, none).
enum class GedcomVersion {
  Before7,
  Seven,
};

// The lines of a file in file order. They view the text they were read
// from, which must outlive them.
struct GedcomFile {
  std::vector<GedcomLine> lines;
  std::deque<std::string> ownTexts;  // what the lines view beside the file's text
  GedcomVersion version = GedcomVersion::Before7;
};

// False, with `error` saying why (and on which line), for a text whose first
// line is not "0 HEAD" or that holds a line of another form. Empty lines are
// passed over, and so is a DOS end-of-file byte (^Z) at the very end.
bool ReadGedcomLines(std::string_view text, GedcomFile& file, std::string& error);

// Calls `visit(index)` for each line directly below line `parent`.
template <typename Visit>
void ForEachChild(const std::vector<GedcomLine>& lines, std::size_t parent, Visit visit) {
  for (std::size_t child = parent + 1; child < lines[parent].end; child = lines[child].end) visit(child);
}

// Calls `visit(index)` for each line directly below line `parent` whose tag
// is `tag`, in order.
template <typename Visit>
void ForEachChildTagged(const std::vector<GedcomLine>& lines, std::size_t parent, std::string_view tag, Visit visit) {
  ForEachChild(lines, parent, [&](std::size_t child) {
    if (lines[child].tag == tag) visit(child);
  });
}

// The indexes of the lines directly below line `parent` whose tag is `tag`,
// in order.
std::vector<std::size_t> ChildrenTagged(const std::vector<GedcomLine>& lines, std::size_t parent, std::string_view tag);

// The first line directly below line `parent` whose tag is `tag`; null for none.
const GedcomLine* FirstChildTagged(const std::vector<GedcomLine>& lines, std::size_t parent, std::string_view tag);

// The xref a pointer value such as "@F12@" names, without its @ signs;
// empty for a value that is no pointer.
std::string_view PointerIn(std::string_view value);

}  // namespace kinreach::gedcom
