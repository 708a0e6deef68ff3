#include "fuzz/database_round_trip.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dbwriter/database_writer.h"
#include "fuzz/fuzz_check.h"
#include "gedcom/gedcom_export.h"
#include "gedcom/gedcom_import.h"
#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "paf/packed_date.h"

namespace kinreach::fuzz {
namespace {

using paf::Rin;

// What must come back of one individual: its dates that GEDCOM holds (a
// year and a month that is a month), and its parents that are in the
// database.
struct Kept {
  Rin rin = 0;
  std::vector<paf::PackedDate> dates;
  std::set<Rin> parents;
  bool operator==(const Kept&) const = default;
};

bool Present(paf::Database& database, Rin last, Rin rin) {
  if (rin < 1 || rin > last) return false;
  return !paf::ReadParentLink(database, rin).deleted;
}

// RIN 1 to the highest as far as the file reaches, as the export reads it.
std::vector<Kept> WhatIsKept(paf::Database& database) {
  const paf::DatabaseOperation operation(database);
  const Rin last = std::max<Rin>(0, std::min(paf::ReadHighestRin(database), paf::LastRinInFile(database)));
  std::vector<Kept> people;
  for (Rin rin = 1; rin <= last; ++rin) {
    paf::IndividualRecord record;
    paf::ReadIndividual(database, rin, record);
    if (record.IsDeleted()) continue;
    Kept kept{rin, {}, {}};
    for (const paf::PackedDate& date : {record.birthDate, record.christeningDate, record.deathDate, record.burialDate}) {
      const paf::DateFields fields = paf::UnpackDate(date);
      kept.dates.push_back(fields.year != 0 && fields.monthCode <= paf::kLastMonth ? date : paf::PackedDate{});
    }
    if (record.parentMarriage != 0) {
      const paf::Partners partners = paf::ReadPartners(database, record.parentMarriage);
      for (const Rin parent : {Rin{partners.first}, Rin{partners.second}}) {
        if (Present(database, last, parent)) kept.parents.insert(parent);
      }
    }
    people.push_back(std::move(kept));
  }
  return people;
}

// The export imported, as the files' bytes; the import's loss report.
paf::DatabaseBytes ExportedAndImported(paf::Database& database, gedcom::LossReport& losses) {
  const gedcom::GedcomExport exported = gedcom::ExportGedcom(database, gedcom::ExportVersion::V551, "0");
  gedcom::GedcomImport imported;
  std::string error;
  FuzzCheck(gedcom::ImportGedcom(exported.text, imported, error), "the importer reads every export");
  losses = imported.losses;
  paf::DatabaseBytes bytes;
  FuzzCheck(imported.database.Finish(bytes, error), "an exported database can be written");
  return bytes;
}

}  // namespace

void CheckGedcomRoundTrip(paf::Database& database) {
  gedcom::LossReport losses;
  paf::DatabaseBytes once = ExportedAndImported(database, losses);
  paf::Database back("once", once);
  const std::vector<Kept> before = WhatIsKept(database);
  const std::vector<Kept> after = WhatIsKept(back);
  FuzzCheck(before.size() == after.size(), "the export keeps every individual that is not deleted");
  for (std::size_t i = 0; i < before.size(); ++i) {
    FuzzCheck(before[i].rin == after[i].rin, "an individual keeps its RIN");
    FuzzCheck(before[i].dates == after[i].dates, "a date GEDCOM holds comes back the same");
    // A loop the importer breaks takes a parent away.
    if (losses.Count(gedcom::Loss::AncestorLoop) == 0) {
      FuzzCheck(before[i].parents == after[i].parents, "an individual keeps its parents");
    }
  }
  gedcom::LossReport again;
  const paf::DatabaseBytes twice = ExportedAndImported(back, again);
  FuzzCheck(twice == once, "a database the importer wrote comes back byte for byte");
}

}  // namespace kinreach::fuzz
