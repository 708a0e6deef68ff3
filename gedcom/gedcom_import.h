// A GEDCOM file as the individuals and marriages of a database, ready for
// the database writer (dbwriter/database_writer.h). Each INDI record becomes
// an individual, each FAM record a marriage whose partners are its HUSB
// (first) and WIFE (second); an individual's parents' marriage is its first
// FAMC of birth, else its first FAMC. A file of GEDCOM 7 is read by its own
// rules (UTF-8 only, no CONC, @VOID@ no pointer). What the database cannot
// hold is reported in the loss report, each loss with its line, and so are
// the links it drops: a link to no record, a CHIL without the child's FAMC,
// and the FAMC that makes an individual their own ancestor.
//
// The import runs in stages, and never holds the lines of the whole file:
// the file's records read once, a record's lines at a time
// (gedcom_lines.h), into the family graph of its records and their links,
// numbered (gedcom_family_graph.h), while each individual is described
// from its own record's lines, read again (gedcom_individual.h), on other
// threads as the pass finds it (a small file's afterwards, on the calling
// thread); the graph's loops broken (gedcom_ancestor_loops.h); and the
// individuals handed to the writer in file order
// (gedcom_describe_threads.h). Each stage notes its losses for the record
// they stood in (gedcom_record_losses.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dbwriter/database_builder.h"
#include "dbwriter/database_spec.h"
#include "gedcom/gedcom_id_list.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_losses.h"
#include "gedcom/gedcom_numbers.h"
#include "gedcom/gedcom_record_count.h"

namespace kinreach::gedcom {

struct GedcomImport {
  // The individuals and marriages, prepared for the database files; its
  // Finish gives their bytes (gedcom_file.h makes them).
  dbwriter::DatabaseBuilder database;
  LossReport losses;
  NumberRule rinRule = NumberRule::FileOrder;  // how the individuals got their RINs
  // The same as the reader is told: the rule's line, naming the id that
  // broke the rule of the xref ids where the RINs fell back to file order,
  // and the line of the RINs left free below the highest, when there are.
  std::vector<std::string> rinLines;
  GedcomVersion version = GedcomVersion::Before7;
  // Each individual's xref id (without its @ signs, in UTF-8, its control
  // characters blanked; empty when it has none), RIN and name (UTF-8, the
  // first NAME without its slashes, every character kept), in file order.
  IndividualIdList individualIds;
};

// Reads the whole file's bytes. False, with `error` saying why, for a file
// that is not GEDCOM, or more individuals or families than a database holds.
// A character set the header names that is none of those known is read as
// UTF-8 when the bytes are UTF-8 and otherwise as code page 1252, and a note
// of the loss report says so.
// With `described`, each individual's and marriage's description is kept
// there too, in file order, for a reader that looks at them rather than at
// the files.
// `threads`: how many describe the individuals at once; by default as many
// as the file's size pays for. The result is the same for any number.
// `counts`: CountRecords of the same bytes, when the caller has counted
// them already; otherwise they are counted here.
// The loss report keeps the detail of each loss, unless `result.losses`
// was made LossReport::CountsOnly() before the call: then it keeps the
// counts and notes alone, as a reader told only the counts needs.
inline constexpr unsigned kThreadsByFile = 0;
bool ImportGedcom(std::string_view bytes, GedcomImport& result, std::string& error,
                  dbwriter::DatabaseSpec* described = nullptr, unsigned threads = kThreadsByFile,
                  const RecordCounts* counts = nullptr);

}  // namespace kinreach::gedcom
