// A GEDCOM file as the individuals and marriages of a database, ready for
// the database writer (tools/database_writer.h). Each INDI record becomes
// an individual, each FAM record a marriage whose partners are its HUSB
// (first) and WIFE (second); an individual's parents' marriage is its first
// FAMC. What the database cannot hold is counted in the loss report.
#pragma once

#include <string>
#include <string_view>

#include "tools/database_writer.h"
#include "tools/gedcom_losses.h"

namespace kinreach::tools {

struct GedcomImport {
  DatabaseSpec database;
  LossReport losses;
  bool rinsFromTags = false;  // the individuals' RIN or REFN numbers were kept
  // Each individual's xref id (without its @ signs; empty when it has none)
  // and RIN, in file order.
  struct IndividualId {
    std::string xref;
    paf::Rin rin = 0;
  };
  std::vector<IndividualId> individualIds;
};

// Reads the whole file's bytes. False, with `error` saying why, for a file
// that is not GEDCOM, a character set it does not read, an xref on two
// records, a FAMC, HUSB, WIFE or CHIL that points to no record of the file,
// or more individuals or families than a database holds.
bool ImportGedcom(std::string_view bytes, GedcomImport& result, std::string& error);

}  // namespace kinreach::tools
