#include "fuzz/gedcom_entry.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ancestry/ancestry_analysis.h"
#include "ancestry/record_pedigree.h"
#include "dbwriter/database_writer.h"
#include "fuzz/fuzz_check.h"
#include "gedcom/gedcom_import.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "paf/name_file.h"
#include "platform/cp437.h"
#include "programs/count/count_chart.h"
#include "programs/count/count_data.h"
#include "programs/count/count_formats.h"
#include "tests/support/document_syntax.h"

namespace kinreach::fuzz {
namespace {

using paf::Rin;

// The RINs kept from RIN or REFN tags may reach the writer's highest; the
// records past these are read only as far as it costs little.
constexpr Rin kMostRinsRead = 5000;
// The individuals whose ancestry is analysed, the first imported.
constexpr std::size_t kMostAnalysed = 8;
// The lists of the count's documents: the most repeated ancestors and the
// ends of lines, each named.
const programs::CountLists kCountLists{.repeated = 5, .ends = true, .relation = true, .sides = true};

// True when a text holds a control code (0-31 or 127), which a name or an
// id must not carry into any output.
bool HoldsControlCode(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::size_t RecordCount(const paf::DatabaseBytes& files, paf::DatabaseFile file, std::size_t recordSize) {
  return files[static_cast<std::size_t>(file)].size() / recordSize;
}

// What the importer made of the file, as the writer's own checks would
// take it: RINs in range and each described once, marriages numbered from
// 1, and the ids listed the individuals described, none with a control
// code.
void CheckImport(const gedcom::GedcomImport& imported, const dbwriter::DatabaseSpec& descriptions) {
  std::set<std::int32_t> rins;
  for (const dbwriter::IndividualSpec& individual : descriptions.individuals) {
    FuzzCheck(individual.rin >= 1 && individual.rin <= dbwriter::kMaxDescribedRin, "an imported RIN is in range");
    FuzzCheck(rins.insert(individual.rin).second, "an imported RIN is given once");
  }
  for (const dbwriter::MarriageSpec& marriage : descriptions.marriages) {
    FuzzCheck(marriage.number >= 1, "an imported marriage has a number from 1");
  }
  FuzzCheck(imported.individualIds.size() == descriptions.individuals.size() &&
                imported.database.Individuals() == descriptions.individuals.size(),
            "every imported individual has its id listed");
  for (const auto& id : imported.individualIds) {
    FuzzCheck(rins.count(id.rin) == 1, "a listed id names an imported RIN");
    FuzzCheck(!HoldsControlCode(id.xref), "a listed id holds no control code");
  }
}

std::string NameInUtf8(paf::Database& database, Rin rin) {
  return platform::Cp437ToShownUtf8(ancestry::IndividualName(database, rin));
}

// The individual as kinreach-count writes it by default: its figures from
// counts rounded past 128 bits, the names its lists show.
programs::CountedPerson CountedIndividual(const gedcom::GedcomImport& imported, paf::Database& database, Rin highestRin,
                                          Rin rin) {
  programs::CountedPerson person;
  const ancestry::AnalysisOutcome outcome =
      ancestry::AnalyseAncestry(database, highestRin, rin, person.analysis, ancestry::CountPrecision::Rounded);
  person.cp437Name = ancestry::IndividualName(database, rin);
  for (const auto& id : imported.individualIds) {
    if (id.rin == rin) person.gedcomId = std::string(id.xref);
  }
  const std::vector<ancestry::RepeatedAncestor>& repeated = person.analysis.repeated;
  for (std::size_t i = 0; i < std::min(kCountLists.repeated, repeated.size()); ++i) {
    person.ancestorNames[repeated[i].rin] = NameInUtf8(database, repeated[i].rin);
  }
  if (outcome.refusal == ancestry::AnalysisRefusal::None) {
    ancestry::RecordPedigree pedigree(database, highestRin, rin);
    const auto unknownSex = [](ancestry::Individual) { return ancestry::Sex::Unknown; };
    person.listed =
        programs::MakePersonLists(pedigree, person.analysis, kCountLists, unknownSex, ancestry::CountPrecision::Rounded);
    for (const ancestry::Individual named : programs::NamedInLists(person.listed)) {
      person.ancestorNames[named] = NameInUtf8(database, named);
    }
  }
  return person;
}

// The count's chart and JSON of the individuals analysed, hostile names and
// ids and all, parse: the chart as well-formed XML with no character XML
// forbids, the JSON as JSON.
void CheckCountDocuments(const gedcom::GedcomImport& imported, paf::Database& database, Rin highestRin,
                         const std::vector<Rin>& rins) {
  if (rins.empty()) return;
  std::vector<programs::CountedPerson> people;
  for (const Rin rin : rins) people.push_back(CountedIndividual(imported, database, highestRin, rin));
  std::string why;
  const bool chartParses = test_support::IsWellFormedXml(programs::CountChartSvg(people, false), why);
  if (!chartParses) std::fprintf(stderr, "the chart: %s\n", why.c_str());
  FuzzCheck(chartParses, "the count's chart is well-formed XML");
  for (const int schema : {1, programs::kNewestSchema}) {
    const bool jsonParses =
        test_support::IsStrictJson(programs::CountJson(people, kCountLists, std::nullopt, schema, false), why);
    if (!jsonParses) std::fprintf(stderr, "the JSON of schema %d: %s\n", schema, why.c_str());
    FuzzCheck(jsonParses, "the count's JSON is JSON");
  }
}

// The database read back from the bytes made: the header's highest RIN
// holds every individual imported; each record's parents' marriage is one
// of the marriages written; every name number the records hold is an entry
// of the name file whose text fits its field and holds no control code.
void CheckReadBack(const gedcom::GedcomImport& imported, const dbwriter::DatabaseSpec& descriptions,
                   paf::DatabaseBytes files) {
  const std::size_t marriagesWritten = RecordCount(files, paf::DatabaseFile::Marriages, paf::kMarriageRecordSize);
  const std::size_t namesWritten = RecordCount(files, paf::DatabaseFile::Names, paf::kNameRecordSize);
  paf::Database database("GEDCOM", std::move(files));
  const Rin highestRin = paf::ReadHighestRin(database);
  std::set<Rin> described;
  for (const dbwriter::IndividualSpec& individual : descriptions.individuals) {
    FuzzCheck(individual.rin <= highestRin, "every RIN imported is at most the highest RIN");
    described.insert(individual.rin);
  }
  const paf::DatabaseOperation reading(database);
  paf::IndividualRecord record;
  const Rin last = std::min(highestRin, kMostRinsRead);
  for (Rin rin = 1; rin <= last; ++rin) {
    paf::ReadIndividual(database, rin, record);
    FuzzCheck(record.IsDeleted() != (described.count(rin) == 1), "a RIN not imported is a deleted record");
    if (record.IsDeleted()) continue;
    FuzzCheck(record.parentMarriage >= 0 && static_cast<std::size_t>(record.parentMarriage) < marriagesWritten,
              "the parents' marriage is one of the marriages written");
    for (const std::int16_t number :
         {record.surname, record.given1, record.given2, record.given3, record.nameTitle, record.birthPlace1,
          record.birthPlace2, record.birthPlace3, record.birthPlace4, record.christeningPlace1,
          record.christeningPlace2, record.christeningPlace3, record.christeningPlace4, record.deathPlace1,
          record.deathPlace2, record.deathPlace3, record.deathPlace4, record.burialPlace1, record.burialPlace2,
          record.burialPlace3, record.burialPlace4}) {
      FuzzCheck(number >= 0 && static_cast<std::size_t>(number) < namesWritten, "a name number is an entry written");
      if (number == 0) continue;
      const std::string text = paf::NameText(database, number);
      FuzzCheck(!text.empty() && text.size() <= paf::kNameTextLongest, "a name written reads back as its text");
      FuzzCheck(!HoldsControlCode(text), "a name written holds no control code");
    }
  }
  // The importer breaks every ancestor loop, so no imported individual's
  // ancestry is refused.
  std::vector<Rin> analysed;
  for (auto rin = described.begin(); rin != described.end() && analysed.size() < kMostAnalysed; ++rin) {
    ancestry::AncestryAnalysis analysis;
    const ancestry::AnalysisOutcome outcome = ancestry::AnalyseAncestry(database, highestRin, *rin, analysis);
    FuzzCheck(outcome.refusal == ancestry::AnalysisRefusal::None, "the ancestry of an imported individual is analysed");
    analysed.push_back(*rin);
  }
  CheckCountDocuments(imported, database, highestRin, analysed);
  // A marriage's partners are individuals of the file, or none.
  for (std::size_t number = 1; number < marriagesWritten; ++number) {
    paf::MarriageRecord marriage;
    paf::ReadMarriage(database, static_cast<std::int16_t>(number), marriage);
    for (const Rin partner : {Rin{marriage.firstPartner}, Rin{marriage.secondPartner}}) {
      FuzzCheck(partner == 0 || described.count(partner) == 1, "a partner is an individual imported");
    }
  }
}

}  // namespace

// A file the importer refuses, or whose database the writer cannot hold,
// gives a reason; any other ends in a database that reads back.
void FuzzGedcom(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  gedcom::GedcomImport imported;
  dbwriter::DatabaseSpec descriptions;
  std::string error;
  if (!gedcom::ImportGedcom(bytes, imported, error, &descriptions)) {
    FuzzCheck(!error.empty(), "a file refused is refused with a reason");
    return;
  }
  CheckImport(imported, descriptions);
  paf::DatabaseBytes files;
  if (!imported.database.Finish(files, error)) {
    FuzzCheck(!error.empty(), "a database not written is refused with a reason");
    return;
  }
  CheckReadBack(imported, descriptions, std::move(files));
}

}  // namespace kinreach::fuzz
