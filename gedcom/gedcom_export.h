// A database of the record files as a GEDCOM file, the way out of them to
// other programs. Every individual that is not deleted is an INDI record
// (@I<RIN>@) with its name, title, sex, birth, christening, death and
// burial, each with its date (gedcom/gedcom_export_dates.h) and place, and
// its RIN; every marriage is a FAM record (@F<number>@) with its partners
// and children, linked from both sides. Texts leave code page 437 as
// UTF-8. What no reader of the records interprets (the extra codes, values
// and texts of the individual and marriage records) is not written.
//
// The importer reads the file back to the same database: the RINs and
// marriage numbers from the RIN tags, the HUSB as the first partner (so a
// woman stored first beside a man comes back second).
#pragma once

#include <string>
#include <string_view>

#include "gedcom/gedcom_export_dates.h"
#include "paf/database.h"

namespace kinreach::gedcom {

struct GedcomExport {
  std::string text;
  int deletedIndividuals = 0;  // left out
  // Links left out: a partner or a parents' marriage that is deleted or
  // not in the database.
  int linksLeftOut = 0;
};

// The whole database as a GEDCOM file of `version`, its header naming the
// program at `programVersion`.
GedcomExport ExportGedcom(paf::Database& database, ExportVersion version, std::string_view programVersion);

}  // namespace kinreach::gedcom
