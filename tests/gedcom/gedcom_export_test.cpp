// The GEDCOM export: dates in GEDCOM's notation that the importer reads back
// to the same packed date, the records of a small database line by line, and
// an odd database that comes back from the importer with the same
// individuals, names, dates, places and links.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dbwriter/database_writer.h"
#include "dbwriter/typed_date.h"
#include "gedcom/gedcom_dates.h"
#include "gedcom/gedcom_export.h"
#include "gedcom/gedcom_export_dates.h"
#include "gedcom/gedcom_import.h"
#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "paf/name_file.h"
#include "paf/packed_date.h"

namespace kinreach::gedcom {
namespace {

using paf::PackDate;

TEST(GedcomExportTest, DatesAreWrittenInGedcomNotation) {
  struct Case {
    paf::PackedDate date;
    std::string v551;
    std::string v70;
    std::string phrase70;
  };
  const std::vector<Case> cases = {
      {PackDate(1850, 3, 12, paf::kQualifierAbout, 0), "ABT 12 MAR 1850", "ABT 12 MAR 1850", ""},
      {PackDate(1700, 1, 1, paf::kQualifierBefore, 0), "BEF 1 JAN 1700", "BEF 1 JAN 1700", ""},
      {PackDate(1790, 0, 0, paf::kQualifierAfter, 0), "AFT 1790", "AFT 1790", ""},
      {PackDate(1901, 9, 0, paf::kQualifierPlain, 0), "SEP 1901", "SEP 1901", ""},
      {PackDate(1731, 2, 17, paf::kQualifierPlain, 1), "17 FEB 1731/32", "17 FEB 1731", "17 Feb 1731/32"},
      {PackDate(1799, 0, 0, paf::kQualifierAbout, 1), "ABT 1799/00", "ABT 1799", "ABT 1799/00"},
      {PackDate(1700, 0, 0, paf::kQualifierPlain, 200), "1700/1900", "1700", "1700/1900"},
      {PackDate(50, 0, 0, paf::kQualifierPlain, 60), "50/110", "50", "50/110"},
      {PackDate(1850, 0, 12, paf::kQualifierPlain, 0), "12 1850", "12 1850", ""},
      {PackDate(0, 3, 12, paf::kQualifierAbout, 0), "(12 Mar)", "", "12 Mar"},
      {PackDate(1850, 19, 4, paf::kQualifierPlain, 0), "(STILLBORN)", "", "STILLBORN"},
      {PackDate(1850, 27, 0, paf::kQualifierPlain, 0), "", "", ""},
      {paf::PackedDate{}, "", "", ""},
  };
  for (const Case& c : cases) {
    const std::string shown = paf::DecodeDate(c.date);
    EXPECT_EQ(ExportedDate(c.date, ExportVersion::V551).date, c.v551) << shown;
    EXPECT_EQ(ExportedDate(c.date, ExportVersion::V551).phrase, "") << shown;
    EXPECT_EQ(ExportedDate(c.date, ExportVersion::V70).date, c.v70) << shown;
    EXPECT_EQ(ExportedDate(c.date, ExportVersion::V70).phrase, c.phrase70) << shown;
  }
}

// Every date with a year, whatever its day, month, qualifier and second
// year, is read back by the importer to the same four bytes.
TEST(GedcomExportTest, EveryDateWithAYearReadsBackTheSame) {
  int tried = 0;
  for (const int year : {1, 7, 50, 99, 100, 850, 999, 1731, 1799, 1850, 1999, 4000, 4095}) {
    for (int month = 0; month <= paf::kLastMonth; ++month) {
      for (const int day : {0, 1, 12, 31}) {
        for (int qualifier = 0; qualifier <= 3; ++qualifier) {
          for (const int offset : {0, 1, 9, 99, 100, 101, 255}) {
            const paf::PackedDate date = PackDate(year, month, day, qualifier, offset);
            const std::string written = ExportedDate(date, ExportVersion::V551).date;
            std::string typed, error;
            paf::PackedDate back{}, given{};
            ASSERT_TRUE(GedcomDateToTyped(written, typed, given)) << written;
            ASSERT_TRUE(dbwriter::ParseTypedDate(typed, back, error)) << written << ": " << error;
            ASSERT_EQ(back, date) << written;
            ASSERT_EQ(given, date) << written;
            ++tried;
          }
        }
      }
    }
  }
  EXPECT_EQ(tried, 13 * 13 * 4 * 4 * 7);
}

dbwriter::IndividualSpec Person(std::int32_t rin, std::string given, std::string surname, char sex,
                                std::int16_t parents = 0) {
  dbwriter::IndividualSpec person;
  person.rin = rin;
  person.given1 = std::move(given);
  person.surname = std::move(surname);
  person.sex = sex;
  person.parentMarriage = parents;
  return person;
}

paf::Database InMemory(const dbwriter::DatabaseSpec& spec) {
  paf::DatabaseBytes bytes;
  std::string error;
  EXPECT_TRUE(dbwriter::DatabaseFileBytes(spec, bytes, error)) << error;
  return paf::Database("test", std::move(bytes));
}

// The mother stored first is the WIFE; the deleted RIN 3 and the links to
// it are left out and counted; text leaves code page 437 as UTF-8.
TEST(GedcomExportTest, ASmallDatabaseIsWrittenRecordByRecord) {
  dbwriter::DatabaseSpec spec;
  spec.individuals.push_back(Person(1, "Ren\x82" "e", "Thornby", 'F', 1));
  spec.individuals.back().title = "Dr @home";
  spec.individuals.back().birth = {"ABT 5 JAN 1750/51", "Leeds, , England"};
  spec.individuals.push_back(Person(2, "Mary", "Quill", 'F'));
  spec.individuals.back().burial = {"", "St Oswin's"};
  spec.individuals.push_back(Person(4, "John", "", 'M'));
  spec.individuals.push_back(Person(5, "", "", ' ', 3));
  spec.marriages = {{1, 2, 4}, {2, 3, 0}, {3, 0, 0}};
  spec.highestRin = 5;
  paf::Database database = InMemory(spec);
  const GedcomExport exported = ExportGedcom(database, ExportVersion::V551, "9.8.7");
  EXPECT_EQ(exported.text,
            "0 HEAD\n1 SOUR KINREACH\n2 VERS 9.8.7\n2 NAME Kinreach\n1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n"
            "2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n0 @U1@ SUBM\n1 NAME unknown\n"
            "0 @I1@ INDI\n1 NAME Renée /Thornby/\n1 TITL Dr @@home\n1 SEX F\n1 BIRT\n2 DATE ABT 5 JAN 1750/51\n"
            "2 PLAC Leeds, , England\n1 RIN 1\n1 FAMC @F1@\n"
            "0 @I2@ INDI\n1 NAME Mary /Quill/\n1 SEX F\n1 BURI\n2 PLAC St Oswin's\n1 RIN 2\n1 FAMS @F1@\n"
            "0 @I4@ INDI\n1 NAME John\n1 SEX M\n1 RIN 4\n1 FAMS @F1@\n"
            "0 @I5@ INDI\n1 SEX U\n1 RIN 5\n1 FAMC @F3@\n"
            "0 @F1@ FAM\n1 HUSB @I4@\n1 WIFE @I2@\n1 CHIL @I1@\n1 RIN 1\n"
            "0 @F3@ FAM\n1 CHIL @I5@\n1 RIN 3\n"
            "0 TRLR\n");
  EXPECT_EQ(exported.deletedIndividuals, 1);
  EXPECT_EQ(exported.linksLeftOut, 1);  // marriage 2's partner RIN 3

  const std::string v70 = ExportGedcom(database, ExportVersion::V70, "9.8.7").text;
  EXPECT_TRUE(v70.starts_with("0 HEAD\n1 GEDC\n2 VERS 7.0\n1 SOUR KINREACH\n2 VERS 9.8.7\n2 NAME Kinreach\n0 @I1@"))
      << v70;
  for (const std::string line : {"1 TITL Dr @home\n", "2 DATE ABT 5 JAN 1750\n3 PHRASE ABT 5 Jan 1750/51\n",
                                 "1 REFN 1\n2 TYPE RIN\n", "0 @F3@ FAM\n1 CHIL @I5@\n1 REFN 3\n2 TYPE RIN\n"}) {
    EXPECT_NE(v70.find(line), std::string::npos) << line << v70;
  }
  EXPECT_EQ(v70.find("CHAR"), std::string::npos);
}

// A marriage file that ends within its last record still names that
// record's partners, and the marriage is written with them.
TEST(GedcomExportTest, AMarriageRecordCutShortKeepsItsPartners) {
  dbwriter::DatabaseSpec spec;
  spec.individuals = {Person(1, "Child", "A", 'F', 2), Person(2, "Father", "A", 'M'), Person(3, "Mother", "B", 'F')};
  spec.marriages = {{2, 2, 3}};
  paf::DatabaseBytes bytes;
  std::string error;
  ASSERT_TRUE(dbwriter::DatabaseFileBytes(spec, bytes, error)) << error;
  bytes[static_cast<std::size_t>(paf::DatabaseFile::Marriages)].resize(2 * paf::kMarriageRecordSize + 4);
  paf::Database database("test", std::move(bytes));
  const std::string text = ExportGedcom(database, ExportVersion::V551, "1").text;
  EXPECT_NE(text.find("0 @F2@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"), std::string::npos) << text;
}

// What the records say, read through paf: per individual its texts and
// dates, its parents as a set; the same for the original and the database
// imported from the export.
struct Read {
  std::vector<std::string> fields;
  std::set<paf::Rin> parents;
  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
  for (const std::string& field : read.fields) *out << "[" << field << "]";
  for (const paf::Rin parent : read.parents) *out << " parent " << parent;
}

std::vector<Read> WhatPafReads(paf::Database& database) {
  std::vector<Read> people;
  const paf::Rin highest = paf::ReadHighestRin(database);
  for (paf::Rin rin = 1; rin <= highest; ++rin) {
    paf::IndividualRecord r;
    paf::ReadIndividual(database, rin, r);
    Read read;
    if (r.IsDeleted()) {
      people.push_back(read);
      continue;
    }
    for (const std::int16_t name :
         {r.surname, r.given1, r.given2, r.given3, r.nameTitle, r.birthPlace1, r.birthPlace2, r.birthPlace3,
          r.birthPlace4, r.christeningPlace1, r.christeningPlace4, r.deathPlace2, r.burialPlace3}) {
      read.fields.push_back(paf::NameText(database, name));
    }
    for (const paf::PackedDate& date : {r.birthDate, r.christeningDate, r.deathDate, r.burialDate}) {
      read.fields.push_back(std::string(date.begin(), date.end()));
    }
    read.fields.push_back(std::string(1, r.sex[0]));
    if (r.parentMarriage != 0) {
      const paf::Partners partners = paf::ReadPartners(database, r.parentMarriage);
      for (const paf::Rin parent : {paf::Rin{partners.first}, paf::Rin{partners.second}}) {
        if (parent != 0) read.parents.insert(parent);
      }
    }
    people.push_back(read);
  }
  return people;
}

// A database no import wrote: accents, an "@", places with gaps, every
// qualifier, dual years far apart, a day without a month, a man stored
// second and a woman first, a partner who is the other's child's parent
// twice over, marriages with one partner and none.
TEST(GedcomExportTest, AnOddDatabaseComesBackFromTheImporterTheSame) {
  dbwriter::DatabaseSpec spec;
  spec.individuals.push_back(Person(1, "\x8E" "sa", "\x99" "berg", 'F', 1));
  spec.individuals.back().given2 = "M@ria";
  spec.individuals.back().given3 = "Lou";
  spec.individuals.back().title = "Sir";
  spec.individuals.back().birth = {"BEF 31 DEC 4095", ", , Sk\x86ne, Sverige"};
  spec.individuals.back().christening = {"AFT JAN 100/355", "Kyrka, , , Sverige"};
  spec.individuals.back().death = {"12 1850", "Town, Shire"};
  spec.individuals.back().burial = {"ABT 1 1066", "a, b, c"};
  spec.individuals.push_back(Person(2, "Kari", "Nordmann", 'F', 2));
  spec.individuals.push_back(Person(3, "Ola", "Nordmann", 'M', 2));
  spec.individuals.push_back(Person(5, "Per", "Sm\xA4th", ' ', 4));
  spec.individuals.push_back(Person(6, "Lone", "Mother", 'F'));
  spec.marriages = {{1, 2, 3}, {2, 6, 0}, {4, 0, 0}};
  spec.highestRin = 6;
  paf::Database original = InMemory(spec);
  const GedcomExport exported = ExportGedcom(original, ExportVersion::V551, "1");
  EXPECT_EQ(exported.deletedIndividuals, 1);
  EXPECT_EQ(exported.linksLeftOut, 0);
  GedcomImport imported;
  std::string error;
  ASSERT_TRUE(ImportGedcom(exported.text, imported, error)) << error;
  EXPECT_EQ(imported.losses.Lines(), std::vector<std::string>{}) << exported.text;
  paf::DatabaseBytes bytes;
  ASSERT_TRUE(imported.database.Finish(bytes, error)) << error;
  paf::Database back("test", std::move(bytes));
  EXPECT_EQ(WhatPafReads(back), WhatPafReads(original)) << exported.text;
  // The woman stored first comes back second, behind the man.
  EXPECT_EQ(paf::ReadPartners(back, 1).first, 3);
  EXPECT_EQ(paf::ReadPartners(back, 1).second, 2);
}

}  // namespace
}  // namespace kinreach::gedcom
