// How many individuals and families a GEDCOM file holds, counted from its
// lines of level 0 alone, as a first look that tells whether the file fits
// a database and how much room its reading takes. The records counted are
// those the lean tree (gedcom_tree.h) reads: each line of level 0 (written
// "0" or "00", after any blanks) whose tag, after its xref, is INDI or FAM
// in any letter case; the lines ended by CR or LF; UTF-16 read as its text
// in UTF-8, and a UTF-8 byte order mark passed over.
#pragma once

#include <cstddef>
#include <string_view>

namespace kinreach::gedcom {

struct RecordCounts {
  std::size_t individuals = 0, families = 0;
};

// The file's bytes are looked at only where a line begins with a blank or
// a 0; its line ends are found a block at a time (gedcom_line_ends.h).
RecordCounts CountRecords(std::string_view bytes);

}  // namespace kinreach::gedcom
