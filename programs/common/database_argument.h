// The database a command-line program is given: a folder that holds the
// three database files (found whatever the letter case of their names), or
// a GEDCOM file, read in memory by the importer and numbered by its RIN
// rule, nothing written. A GEDCOM file of more individuals or families than
// a database holds is read as a lean tree instead (gedcom/gedcom_tree.h),
// its individuals numbered in file order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/gedcom_import.h"
#include "gedcom/gedcom_tree.h"
#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::programs {

struct DatabaseArgument {
  std::unique_ptr<paf::Database> database;
  paf::Rin highestRin = 0;
  bool fromGedcom = false;
  // For a GEDCOM file: each individual's xref id and RIN, and what the
  // import could not keep.
  gedcom::IndividualIdList ids;
  // For each RIN, 1 + its place in `ids`, or 0 when no individual has it.
  std::vector<std::uint32_t> idPlaceOfRin;
  // The individuals are numbered by their places in the file, the xref ids
  // having broken the rule: the numbers are no RINs of their own, and the
  // programs name the individuals by their ids.
  bool fileOrderRins = false;
  gedcom::LossReport losses;
  // For a GEDCOM file beyond the database's limits: the tree, and no
  // database.
  std::unique_ptr<gedcom::GedcomTree> tree;

  // The xref id of a RIN ("I12"), or "" when there is none.
  std::string IdOf(paf::Rin rin) const;
  // The RIN of an xref id, given with or without its @ signs; 0 when none
  // has it.
  paf::Rin RinOf(std::string_view id) const;
};

// An xref id as a GEDCOM file writes it, and as the programs write it in
// every format: "@I12@" for "I12"; "" for "".
std::string XrefText(std::string_view id);

// Opens the database at `path` (UTF-8, as given on the command line). False,
// with `error` saying why, for a folder without the database, a GEDCOM file
// that cannot be read or imported, or a DOS name (a drive letter, a
// backslash) with a letter the database's code page lacks; any other name is
// a Linux path, used as its bytes. A database file that cannot be read later ends the program with
// exit status 1 and "PROGRAM: cannot read FILE: REASON" on standard error.
bool OpenDatabaseArgument(std::string_view program, const std::string& path, DatabaseArgument& argument,
                          std::string& error);

}  // namespace kinreach::programs
