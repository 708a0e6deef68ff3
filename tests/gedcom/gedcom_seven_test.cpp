// Files of GEDCOM 7 read by their own rules: the smallest file; one that
// uses most of what 7.0 adds, which reads as its twin in 5.5.1 does; the
// family of parents among FAMCs of each PEDI; @VOID@; CONC, which 7.0 has
// not; the version as the header names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/gedcom_import.h"
#include "described_import.h"
#include "gedcom/gedcom_lines.h"

namespace kinreach::gedcom {
namespace {

TEST(GedcomSevenTest, TheSmallestFileIsAnEmptyDatabase) {
  const DescribedImport imported = Imported("0 HEAD\n1 GEDC\n2 VERS 7.0\n0 TRLR\n");
  EXPECT_EQ(imported.version, GedcomVersion::Seven);
  EXPECT_TRUE(imported.described.individuals.empty());
  EXPECT_TRUE(imported.described.marriages.empty());
  EXPECT_EQ(imported.losses.Lines(), std::vector<std::string>{});
}

// What 7.0 adds: a schema of extension tags, shared notes, @VOID@ links,
// calendars by name, PEDI in capitals with a phrase, and the substructures
// of names, places and events that the database has no room for.
const std::string kFullSeven =
    "0 HEAD\n1 GEDC\n2 VERS 7.0\n1 SCHMA\n2 TAG _SKYPEID http://xmlns.com/foaf/0.1/skypeID\n"
    "2 TAG _MEMBER http://xmlns.com/foaf/0.1/member\n"
    "1 SOUR Example\n2 VERS 1.2\n2 NAME Example Program\n1 DEST Other\n1 DATE 1 JAN 2024\n2 TIME 12:00:00Z\n"
    "1 SUBM @U1@\n1 COPR Nobody\n1 LANG en\n1 PLAC\n2 FORM City, County, State, Country\n1 NOTE A note\n"
    "2 MIME text/plain\n2 LANG en\n2 CONT on two lines\n"
    "0 @U1@ SUBM\n1 NAME Submitter\n1 ADDR Street\n2 CITY Town\n"
    "0 @N1@ SNOTE Shared note\n1 MIME text/plain\n1 CONT with a second line\n"
    "0 @I1@ INDI\n1 NAME Jos\xC3\xA9 /M\xC3\xBCller/\n2 TYPE BIRTH\n2 GIVN Jos\xC3\xA9\n2 SURN M\xC3\xBCller\n"
    "2 TRAN Jose /Mueller/\n3 LANG en\n1 SEX M\n1 _SKYPEID jmuller\n"
    "1 BIRT\n2 DATE GREGORIAN 12 MAR 1850\n3 TIME 06:00\n3 PHRASE early\n2 PLAC Leeds, Yorkshire, England\n"
    "3 FORM City, County, Country\n3 MAP\n4 LATI N53.8\n4 LONG W1.5\n2 AGE 0y\n"
    "1 DEAT\n2 DATE BET 1900 AND 1910\n1 BURI\n2 DATE JULIAN 1910\n2 PLAC Leeds\n"
    "1 FAMC @F1@\n2 PEDI BIRTH\n1 FAMC @F2@\n2 PEDI OTHER\n3 PHRASE godparents\n"
    "1 FAMS @VOID@\n1 SNOTE @N1@\n1 ASSO @VOID@\n2 ROLE FRIEND\n1 UID 0f1c2d\n1 EXID 123\n2 TYPE http://example.com\n"
    "0 @I2@ INDI\n1 NAME Anna /Lee/\n1 SEX F\n1 CHR\n2 DATE ABT GREGORIAN 1820\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Carl /Lee/\n1 SEX X\n1 FAMS @F1@\n1 FAMS @F2@\n"
    "0 @F1@ FAM\n1 HUSB @I3@\n2 PHRASE father\n1 WIFE @I2@\n1 CHIL @I1@\n1 CHIL @VOID@\n2 PHRASE a stillborn son\n"
    "1 MARR\n2 DATE FROM 1840 TO 1841\n2 HUSB\n3 AGE 25y\n1 _MEMBER club\n"
    "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @VOID@\n1 CHIL @I1@\n"
    "0 TRLR\n";

// The same family in 5.5.1: what 7.0 writes its own way, written as 5.5.1
// does, and what 5.5.1 has not left out.
const std::string kTwinInFive =
    "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Jos\xC3\xA9 /M\xC3\xBCller/\n1 SEX M\n"
    "1 BIRT\n2 DATE @#DGREGORIAN@ 12 MAR 1850\n2 PLAC Leeds, Yorkshire, England\n"
    "1 DEAT\n2 DATE BET 1900 AND 1910\n1 BURI\n2 DATE @#DJULIAN@ 1910\n2 PLAC Leeds\n"
    "1 FAMC @F1@\n2 PEDI birth\n1 FAMC @F2@\n2 PEDI foster\n"
    "0 @I2@ INDI\n1 NAME Anna /Lee/\n1 SEX F\n1 CHR\n2 DATE ABT 1820\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Carl /Lee/\n1 FAMS @F1@\n1 FAMS @F2@\n"
    "0 @F1@ FAM\n1 HUSB @I3@\n1 WIFE @I2@\n1 CHIL @I1@\n1 MARR\n2 DATE FROM 1840 TO 1841\n"
    "0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I1@\n"
    "0 TRLR\n";

TEST(GedcomSevenTest, AFullFileReadsAsItsTwinInFive) {
  const DescribedImport seven = Imported(kFullSeven);
  const DescribedImport five = Imported(kTwinInFive);
  EXPECT_EQ(seven.version, GedcomVersion::Seven);
  EXPECT_EQ(five.version, GedcomVersion::Before7);
  ASSERT_EQ(seven.described.individuals.size(), 3u);
  EXPECT_EQ(seven.described, five.described);
  EXPECT_EQ(seven.described.individuals[0].surname, "M\x81ller");
  EXPECT_EQ(seven.described.individuals[0].birth.date, "12 MAR 1850");
  EXPECT_EQ(seven.described.individuals[1].christening.date, "ABT 1820");
  EXPECT_EQ(seven.described.individuals[0].parentMarriage, 1);
  // The same losses, each of the same kind: no line for the schema, the
  // shared note, the extension tags or the @VOID@ links.
  const std::vector<std::string> losses = {"2 dates that could not be packed",
                                           "1 family of parents dropped (an individual keeps the first)"};
  EXPECT_EQ(seven.losses.Lines(), losses);
  EXPECT_EQ(five.losses.Lines(), losses);
}

// The parents' family is that of the first FAMC of birth (PEDI BIRTH, or
// no PEDI at all), else that of the first FAMC, in 7.0 and in 5.5.1 alike.
TEST(GedcomSevenTest, TheParentsAreTheFirstBirthFamilyElseTheFirst) {
  struct Case {
    std::vector<std::string> pedigrees;  // of FAMC @F1@, @F2@, ...; "" for none
    int parents;                          // the marriage number kept
  };
  const std::vector<Case> cases = {
      {{"ADOPTED", "FOSTER", "SEALING", "OTHER", "BIRTH"}, 5},
      {{"BIRTH", "ADOPTED", "FOSTER", "SEALING", "OTHER"}, 1},
      {{"FOSTER", "SEALING", "OTHER", "ADOPTED"}, 1},
      {{"ADOPTED", ""}, 2},
      {{"", "BIRTH"}, 1},
      {{"OTHER"}, 1},
      {{"adopted", "birth"}, 2},  // 5.5.1 writes them small
  };
  for (const std::string version : {"7.0", "5.5.1"}) {
    for (const Case& c : cases) {
      std::string gedcom = "0 HEAD\n1 GEDC\n2 VERS " + version + "\n0 @I1@ INDI\n1 NAME Ann /Lee/\n";
      std::string families;
      for (std::size_t i = 0; i < c.pedigrees.size(); ++i) {
        const std::string family = "@F" + std::to_string(i + 1) + "@";
        gedcom += "1 FAMC " + family + "\n";
        if (!c.pedigrees[i].empty()) gedcom += "2 PEDI " + c.pedigrees[i] + "\n";
        families += "0 " + family + " FAM\n1 CHIL @I1@\n";
      }
      const DescribedImport imported = Imported(gedcom + families + "0 TRLR\n");
      const std::string name = version + " " + ::testing::PrintToString(c.pedigrees);
      EXPECT_EQ(imported.described.individuals.at(0).parentMarriage, c.parents) << name;
      EXPECT_EQ(imported.losses.Count(Loss::ParentsDropped), static_cast<int>(c.pedigrees.size()) - 1) << name;
    }
  }
}

// @VOID@ points to nothing in 7.0 and is no loss; in 5.5.1 it is a link to
// a record the file lacks, as ever.
TEST(GedcomSevenTest, VoidIsNoPointerOnlyInSeven) {
  const std::string records =
      "0 @I1@ INDI\n1 FAMC @VOID@\n0 @F1@ FAM\n1 HUSB @VOID@\n1 WIFE @I1@\n1 CHIL @VOID@\n0 TRLR\n";
  const DescribedImport seven = Imported("0 HEAD\n1 GEDC\n2 VERS 7.0\n" + records);
  EXPECT_EQ(seven.losses.Lines(), std::vector<std::string>{});
  EXPECT_EQ(seven.described.marriages.at(0).secondPartner, 1);
  const DescribedImport five = Imported("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n" + records);
  EXPECT_EQ(five.losses.Count(Loss::LinkBroken), 3);
}

// 7.0 has no CONC: each one is a loss, and the value keeps what stands on
// its own line. CONT still continues it; so does CONC in the header, read
// before its version is known.
TEST(GedcomSevenTest, ConcIsALossInSeven) {
  const DescribedImport imported = Imported(
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n1 NOTE header\n2 CONC note\n"          // lines 1-5
      "0 @I1@ INDI\n1 NAME Ann /Le/\n2 CONC e/\n1 BIRT\n2 PLAC Leeds\n"  // lines 6-10
      "3 CONC hire\n0 TRLR\n");                                          // lines 11-12
  EXPECT_EQ(imported.described.individuals.at(0).surname, "Le");
  EXPECT_EQ(imported.described.individuals.at(0).birth.place, "Leeds");
  EXPECT_EQ(imported.losses.Lines(), std::vector<std::string>{"2 CONC lines dropped (GEDCOM 7 has none)"});
  EXPECT_EQ(imported.losses.DetailLines(),
            (std::vector<std::string>{"line 8 @I1@ CONC \"e/\": GEDCOM 7 has no CONC; kept nothing",
                                      "line 11 @I1@ CONC \"hire\": GEDCOM 7 has no CONC; kept nothing"}));
}

// The version is that of HEAD.GEDC.VERS, 7.0 or any 7.x; the program's own
// version (HEAD.SOUR.VERS) is not it. A file of 7.0 is in UTF-8, whatever
// its header says.
TEST(GedcomSevenTest, TheVersionIsTheStandardsInTheHeader) {
  const std::vector<std::pair<std::string, GedcomVersion>> heads = {
      {"1 GEDC\n2 VERS 7.0\n", GedcomVersion::Seven},
      {"1 GEDC\n2 VERS 7.1.2\n", GedcomVersion::Seven},
      {"1 GEDC\n2 VERS 7\n", GedcomVersion::Seven},
      {"1 CHAR ANSEL\n1 GEDC\n2 VERS 7.0\n", GedcomVersion::Seven},
      {"1 GEDC\n2 VERS 5.5.1\n", GedcomVersion::Before7},
      {"1 GEDC\n2 VERS 70\n", GedcomVersion::Before7},
      {"1 SOUR Example\n2 VERS 7.0\n", GedcomVersion::Before7},
      {"", GedcomVersion::Before7},
  };
  for (const auto& [head, version] : heads) {
    const DescribedImport imported = Imported("0 HEAD\n" + head + "0 @I1@ INDI\n1 NAME /M\xC3\xBCller/\n0 TRLR\n");
    EXPECT_EQ(imported.version, version) << head;
    EXPECT_EQ(imported.described.individuals.at(0).surname, "M\x81ller") << head;
  }
}

}  // namespace
}  // namespace kinreach::gedcom
