// The lines of a GEDCOM file: "level [@xref@] TAG [value]", one a line,
// ended by CR, LF or CR LF, the level optionally indented with blanks.
// CONC and CONT lines continue the value of the line one level above them
// and are folded into it, so they never appear as lines of their own; in a
// file of GEDCOM 7, which has no CONC, a CONC stays a line of its own. A
// NOTE, which nothing reads, keeps only the value of its own line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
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

// The lines of the whole file at once. False, with `error` saying why (and
// on which line), for a text whose first line is not "0 HEAD" or that holds
// a line of another form. Empty lines are passed over, and so is a DOS
// end-of-file byte (^Z) at the very end.
bool ReadGedcomLines(std::string_view text, GedcomFile& file, std::string& error);

// Where a record begins: the first byte of its level-0 line in the text and
// that line's number in the file.
struct GedcomRecordPlace {
  std::uint32_t begin = 0;
  std::int32_t lineNumber = 0;
};

// The records of a file, found once and read again one at a time, so that
// the lines of the whole file are never held at once. The text is at most
// 4 GiB and must outlive them.
struct GedcomRecords {
  std::string_view text;                  // the file's text, without its end-of-file bytes
  std::vector<GedcomRecordPlace> places;  // in file order; the header first
  GedcomVersion version = GedcomVersion::Before7;
};

// Called with the lines of each record in turn, its level-0 line first, and
// the record's place among the file's records. The lines and the texts they
// view beside the file's text last only until the call returns.
using RecordVisit = std::function<void(const GedcomFile& record, std::size_t index)>;

// Reads every line of the text as ReadGedcomLines does, and fails alike,
// but holds the lines of only one record at a time: each is given to
// `visit` as soon as it ends, the header first, with the file's version
// known.
bool ReadGedcomRecords(std::string_view text, GedcomRecords& records, const RecordVisit& visit, std::string& error);

// The lines of record `index` read again into `file`, numbered as in the
// whole file; the room of `file` is used again.
void ReadRecordLines(const GedcomRecords& records, std::size_t index, GedcomFile& file);

// The lines of a text of one record (or more) that begins with its level-0
// line, read by the rules of `version`, the first numbered `firstLine`.
// False, with `file` holding no line, for a text that holds a line of
// another form or one that stands below no line one level up.
bool ReadRecordText(std::string_view text, int firstLine, GedcomVersion version, GedcomFile& file);

// Whether a line's tag is `tag`. Tags are a few letters: one of four, as
// most are, is compared as one word of four bytes, others one by one
// (string_view's == calls memcmp for them).
constexpr bool TagIs(std::string_view lineTag, std::string_view tag) {
  if (lineTag.size() != tag.size()) return false;
  if (!std::is_constant_evaluated() && tag.size() == 4) {
    std::uint32_t line = 0, wanted = 0;
    std::memcpy(&line, lineTag.data(), sizeof line);
    std::memcpy(&wanted, tag.data(), sizeof wanted);
    return line == wanted;
  }
  for (std::size_t i = 0; i < tag.size(); ++i) {
    if (lineTag[i] != tag[i]) return false;
  }
  return true;
}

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
    if (TagIs(lines[child].tag, tag)) visit(child);
  });
}

// The first line directly below line `parent` whose tag is `tag`; null for none.
const GedcomLine* FirstChildTagged(const std::vector<GedcomLine>& lines, std::size_t parent, std::string_view tag);

// The xref a pointer value such as "@F12@" names, without its @ signs;
// empty for a value that is no pointer.
std::string_view PointerIn(std::string_view value);

}  // namespace kinreach::gedcom
