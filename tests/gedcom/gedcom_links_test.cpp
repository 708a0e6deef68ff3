// The importer over small files in memory: the links it drops and the
// database it still makes, one the count can count; the losses named line
// by line; the RINs taken from the xref ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ancestry/ancestry_loop.h"
#include "ancestry/record_pedigree.h"
#include "dbwriter/database_writer.h"
#include "gedcom/gedcom_import.h"
#include "described_import.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "platform/memory_backend.h"

namespace kinreach::gedcom {
namespace {

const std::string kHead = "0 HEAD\n1 CHAR UTF-8\n";  // lines 1 and 2

// The database's files are written and no individual is among their own
// ancestors, so that a count can start from anyone.
void ExpectCountable(DescribedImport& imported, const std::string& name) {
  platform::MemoryBackend backend;  // a failing read stops the test instead of the process
  paf::DatabaseBytes bytes;
  std::string error;
  // The ASSERT returns from this helper alone, so a database that cannot be finished ends the
  // check of this case, while a caller's loop goes on to its next case.
  ASSERT_TRUE(imported.database.Finish(bytes, error)) << name << ": " << error;
  paf::Database database(name, std::move(bytes));
  const paf::Rin highest = paf::ReadHighestRin(database);
  // The search starts once from each individual, because a loop in one family line does not show
  // from someone whose ancestors lie elsewhere. An empty result means that the walk met no loop.
  for (const dbwriter::IndividualSpec& individual : imported.described.individuals) {
    ancestry::RecordPedigree pedigree(database, highest, individual.rin);
    EXPECT_TRUE(ancestry::AncestryLoop(pedigree, individual.rin).empty()) << name << " RIN " << individual.rin;
  }
}

// The numbers come in the order the description holds the individuals. A 0 stands for no parents'
// marriage, which is what the tests expect after a FAMC is dropped, so the length of the list also
// tells how many individuals were made.
std::vector<int> ParentMarriages(const dbwriter::DatabaseSpec& spec) {
  std::vector<int> marriages;
  for (const dbwriter::IndividualSpec& individual : spec.individuals) marriages.push_back(individual.parentMarriage);
  return marriages;
}

// A link's value continued on a further line is followed, and named whole
// in a loss told once every record is read.
TEST(GedcomLinksTest, LinksContinuedOnFurtherLinesAreFollowed) {
  // CONC joins without a blank, so "@F" and "1@" become the pointer @F1@. Cut at the line end,
  // none of the three links would be a pointer. The file also ends without a TRLR and is still
  // imported.
  const DescribedImport imported = Imported(kHead +
                                            "0 @I1@ INDI\n1 FAMC @F\n2 CONC 1@\n"  // lines 3 to 5
                                            "0 @I2@ INDI\n1 FAMC @F\n2 CONC 7@\n"  // lines 6 to 8
                                            "0 @F1@ FAM\n1 HUSB @I\n2 CONC 2@\n1 CHIL @I1@\n");
  // I1 gets marriage 1 through the joined @F1@. I2's joined @F7@ names no record, so I2 has 0.
  EXPECT_EQ(ParentMarriages(imported.described), (std::vector<int>{1, 0}));
  ASSERT_EQ(imported.described.marriages.size(), 1u);
  EXPECT_EQ(imported.described.marriages[0].firstPartner, 2);
  EXPECT_EQ(imported.losses.DetailLines(),
            std::vector<std::string>{"line 7 @I2@ FAMC @F7@: points to no record of the file; kept nothing"});
}

// Each text has one thing wrong that counts as a loss, and the expected parents show that the
// links around it survive.
TEST(GedcomLinksTest, BrokenLinksAreDroppedAsLosses) {
  struct Case {
    std::string name;
    std::string gedcom;  // after the head
    Loss kind;
    // This is the whole list of detail lines, not one among several.
    std::string detail;
    std::vector<int> parents;  // each individual's parents' marriage, in file order
  };
  const std::vector<Case> cases = {
      {"FAMC to a missing family", "0 @I1@ INDI\n1 FAMC @F9@\n0 @F1@ FAM\n", Loss::LinkBroken,
       "line 4 @I1@ FAMC @F9@: points to no record of the file; kept nothing", {0}},
      {"FAMC that is no pointer", "0 @I1@ INDI\n1 FAMC F1\n0 @F1@ FAM\n", Loss::LinkBroken,
       "line 4 @I1@ FAMC F1: points to no record of the file; kept nothing", {0}},
      {"FAMC to a record of another kind", "0 @I1@ INDI\n1 FAMC @S1@\n0 @S1@ SOUR\n0 @F1@ FAM\n", Loss::LinkBroken,
       "line 4 @I1@ FAMC @S1@: points to no record of the file; kept nothing", {0}},
      {"HUSB to a missing individual",
       "0 @I1@ INDI\n1 FAMS @F1@\n0 @I2@ INDI\n1 FAMC @F1@\n0 @F1@ FAM\n1 HUSB @I9@\n1 WIFE @I1@\n1 CHIL @I2@\n",
       Loss::LinkBroken, "line 8 @F1@ HUSB @I9@: points to no record of the file; kept nothing", {0, 1}},
      {"WIFE to a family", "0 @F1@ FAM\n1 WIFE @F1@\n", Loss::LinkBroken,
       "line 4 @F1@ WIFE @F1@: points to no record of the file; kept nothing", {}},
      {"CHIL to a missing individual", "0 @I1@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n", Loss::LinkBroken,
       "line 6 @F1@ CHIL @I2@: points to no record of the file; kept nothing", {0}},
      {"CHIL without the child's FAMC", "0 @I1@ INDI\n0 @I2@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n",
       Loss::ChildUnlinked, "line 7 @F1@ CHIL @I2@: the child has no FAMC to this family; kept nothing", {0, 0}},
      {"CHIL beside a FAMC to another family",
       "0 @I1@ INDI\n0 @I2@ INDI\n1 FAMC @F2@\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 @F2@ FAM\n",
       Loss::ChildUnlinked, "line 8 @F1@ CHIL @I2@: the child has no FAMC to this family; kept nothing", {0, 2}},
      {"an individual their own parent", "0 @I1@ INDI\n1 FAMC @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n", Loss::AncestorLoop,
       "line 4 @I1@ FAMC @F1@: makes the individual their own ancestor; kept nothing", {0}},
      // I1's father is I2, whose mother is I1: the walk from I1 finds the
      // loop at I2's FAMC, which is dropped; I1 keeps her father.
      {"an individual their own grandparent",
       "0 @I1@ INDI\n1 FAMC @F1@\n0 @I2@ INDI\n1 FAMC @F2@\n0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"
       "0 @F2@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n",
       Loss::AncestorLoop, "line 6 @I2@ FAMC @F2@: makes the individual their own ancestor; kept nothing", {1, 0}},
      // Three generations in a ring, the loop closed far from where it begins.
      {"a loop of three generations",
       "0 @I1@ INDI\n1 FAMC @F1@\n0 @I2@ INDI\n1 FAMC @F2@\n0 @I3@ INDI\n1 FAMC @F3@\n"
       "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I2@\n"
       "0 @F3@ FAM\n1 HUSB @I4@\n1 WIFE @I1@\n1 CHIL @I3@\n0 @I4@ INDI\n",
       Loss::AncestorLoop, "line 8 @I3@ FAMC @F3@: makes the individual their own ancestor; kept nothing",
       {1, 2, 0, 0}},
      {"a FAMC kept after a broken one, and its repeat",
       "0 @I1@ INDI\n1 FAMC @F9@\n1 FAMC @F2@\n1 FAMC @F2@\n0 @I2@ INDI\n1 FAMC @F1@\n0 @F1@ FAM\n0 @F2@ FAM\n",
       Loss::LinkBroken, "line 4 @I1@ FAMC @F9@: points to no record of the file; kept nothing", {2, 1}},
      {"an xref on two records", "0 @I1@ INDI\n1 FAMC @F1@\n0 @I1@ INDI\n0 @F1@ FAM\n",
       Loss::XrefRepeated,
       "line 5 @I1@ INDI: an earlier record bears this xref; links go to it; kept as a record no link reaches",
       {1, 0}},
  };
  for (const Case& c : cases) {
    DescribedImport imported = Imported(kHead + c.gedcom + "0 TRLR\n");
    EXPECT_EQ(imported.losses.Count(c.kind), 1) << c.name;
    // Comparing the full list also catches a loss that follows from another. In the grandparent
    // case F2 still lists I2 as CHIL after I2's FAMC is dropped for the loop, and that must not be
    // told as a second loss.
    EXPECT_EQ(imported.losses.DetailLines(), std::vector<std::string>{c.detail}) << c.name;
    EXPECT_EQ(ParentMarriages(imported.described), c.parents) << c.name;
    // The losses alone do not prove that the loop is gone, so the finished database is read back
    // and walked.
    ExpectCountable(imported, c.name);
  }
}

// The family has two HUSB lines and no WIFE. The first points to nobody, so the second must take
// the partner's place.
TEST(GedcomLinksTest, AFamilyWhoseHusbandIsMissingKeepsItsWife) {
  const DescribedImport imported = Imported(kHead + "0 @I1@ INDI\n0 @F1@ FAM\n1 HUSB @I7@\n1 HUSB @I1@\n0 TRLR\n");
  ASSERT_EQ(imported.described.marriages.size(), 1u);
  EXPECT_EQ(imported.described.marriages[0].firstPartner, 1);  // the HUSB that points to someone
  EXPECT_EQ(imported.losses.Count(Loss::LinkBroken), 1);
  // Had the broken HUSB counted as a partner, I1 would be one too many and be dropped here.
  EXPECT_EQ(imported.losses.Count(Loss::PartnerDropped), 0);
}

TEST(GedcomLinksTest, EachLossIsNamedWithItsLineRecordAndWhatWasKept) {
  const std::string gedcom = kHead +
                             "0 @I87@ INDI\n"                                     // 3
                             "1 NAME Anna Maria Luise Charlotte /Oberkirchenraetin/\n"  // 4
                             "1 NAME Anne /Smith/\n"                              // 5
                             "1 BIRT\n"                                           // 6
                             "2 DATE BET 1840 AND 1845\n"                         // 7
                             "2 PLAC Hof, Dorf, Amt, Kreis, Land\n"               // 8
                             "1 BIRT\n"                                           // 9
                             "2 DATE 1841\n"                                      // 10
                             "1 FAMC @F1@\n"                                      // 11
                             "1 FAMC @F2@\n"                                      // 12
                             "0 @F1@ FAM\n"                                       // 13
                             "0 @F2@ FAM\n"                                       // 14
                             "0 TRLR\n";
  const DescribedImport imported = Imported(gedcom);
  EXPECT_EQ(imported.losses.DetailLines(),
            (std::vector<std::string>{
                R"(line 4 @I87@ NAME surname "Oberkirchenraetin": longer than 16 characters; kept as Oberkirchenraeti)",
                R"(line 4 @I87@ NAME given name "Charlotte": a given name after the third; kept nothing)",
                R"(line 5 @I87@ NAME "Anne /Smith/": a name after the individual's first; kept nothing)",
                R"(line 7 @I87@ BIRT DATE "BET 1840 AND 1845": not a date the database can hold; kept nothing)",
                R"(line 8 @I87@ BIRT PLAC "Hof, Dorf, Amt, Kreis, Land": more than four levels; kept as Dorf, Amt, Kreis, Land)",
                R"(line 9 @I87@ BIRT DATE "1841": an event after the first of its kind; kept nothing)",
                R"(line 12 @I87@ FAMC @F2@: a family of parents after the first; kept nothing)",
            }));
  // The counts stay as they were, one line per kind.
  EXPECT_EQ(imported.losses.Lines(), (std::vector<std::string>{
                                         "1 name cut to 16 characters",
                                         "1 given name dropped after the third",
                                         "1 further name of an individual dropped",
                                         "1 date that could not be packed",
                                         "1 event dropped (a second birth, christening, death or burial)",
                                         "1 place cut to its last four levels",
                                         "1 family of parents dropped (an individual keeps the first)",
                                     }));
}

// Each event is the first of its lines that has a date or a place; a
// christening is a baptism only where no CHR has either; the others are
// dropped.
TEST(GedcomLinksTest, EachEventIsItsFirstLineWithContent) {
  struct Case {
    std::string name;
    std::string events;  // from line 4
    // An empty text means that the event kept has no date, which can still be an event with a
    // place.
    std::string christening, burial;  // the dates kept
    std::vector<std::string> dropped;  // the lines of the events dropped
  };
  const std::vector<Case> cases = {
      {"a baptism stands in", "1 CHR\n1 BAPM\n2 DATE 1801\n", "1801", "", {}},
      {"a christening before a baptism", "1 BAPM\n2 DATE 1801\n1 CHR\n2 DATE 1802\n", "1802", "", {"line 4 @I1@ BAPM DATE \"1801\""}},
      {"two of each", "1 BAPM\n2 PLAC Ely\n1 BURI\n2 DATE 1850\n1 BAPM\n2 DATE 1803\n1 BURI\n2 DATE 1851\n",
       "", "1850", {"line 8 @I1@ BAPM DATE \"1803\"", "line 10 @I1@ BURI DATE \"1851\""}},
  };
  for (const Case& c : cases) {
    const DescribedImport imported = Imported(kHead + "0 @I1@ INDI\n" + c.events + "0 TRLR\n");
    ASSERT_EQ(imported.described.individuals.size(), 1u) << c.name;
    EXPECT_EQ(imported.described.individuals[0].christening.date, c.christening) << c.name;
    EXPECT_EQ(imported.described.individuals[0].burial.date, c.burial) << c.name;
    std::vector<std::string> dropped;
    // Cutting at the first colon leaves the line, record, tag and quoted value without the reason.
    // This works because no value in these cases holds a colon.
    for (const std::string& line : imported.losses.DetailLines()) dropped.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(dropped, c.dropped) << c.name;
  }
}

TEST(GedcomLinksTest, LettersAndANulByteAreNamedInUtf8) {
  // The NUL is added as a string of length 1, since a literal joined with + would end at its first
  // NUL and the byte would be lost.
  const std::string gedcom = kHead + "0 @I1@ INDI\n1 NAME J" + std::string(1, '\0') +
                             "rn /Łasz/\n1 TITL Dr\tmed.\n0 TRLR\n";
  const DescribedImport imported = Imported(gedcom);
  ASSERT_EQ(imported.described.individuals.size(), 1u);
  // The blank that replaces the NUL does not split the name: "J rn" stays whole in the first given
  // name, with no "rn" as a second.
  EXPECT_EQ(imported.described.individuals[0].given1, "J rn");
  EXPECT_EQ(imported.losses.Count(Loss::NulInText), 1);
  // The details quote the text as the file has it, with Ł in UTF-8 and the NUL shown as a
  // backslash and a zero, and give the stored form after "kept as". The tab in the TITL leads to
  // no detail line.
  EXPECT_EQ(imported.losses.DetailLines(), (std::vector<std::string>{
                                               R"(line 4 @I1@ NAME surname "Łasz": letters not in code page 437; kept as Lasz)",
                                               R"(line 4 @I1@ NAME given name "J\0rn": holds a NUL byte; kept as J rn)",
                                           }));
  // The summary is not ordered like the details: the NUL comes first here, although the surname's
  // loss is told before it.
  EXPECT_EQ(imported.losses.Lines()[0], "1 NUL byte in a name or place written as a blank");
}

TEST(GedcomLinksTest, RinsFromTheXrefsUnlessTheTagsNumberEveryone) {
  // Both individuals have P before their digits, and the larger number comes first, so that
  // numbering by position would give other RINs.
  const std::string xrefs = "0 @P2194@ INDI\n1 NAME Ada /Byron/\n0 @P12@ INDI\n0 @F3@ FAM\n1 HUSB @P12@\n";
  DescribedImport imported = Imported(kHead + xrefs + "0 TRLR\n");
  EXPECT_EQ(imported.rinRule, NumberRule::Xrefs);
  ASSERT_EQ(imported.individualIds.size(), 2u);
  EXPECT_EQ(imported.individualIds[0].rin, 2194);
  EXPECT_EQ(imported.individualIds[0].name, "Ada Byron");
  EXPECT_EQ(imported.individualIds[1].rin, 12);
  // The marriage takes its number from @F3@, though it is the only one in the file. The partner
  // must then be RIN 12, the number taken from @P12@, and not 2, its position.
  EXPECT_EQ(imported.described.marriages[0].number, 3);
  EXPECT_EQ(imported.described.marriages[0].firstPartner, 12);

  // One individual has a RIN and the other a REFN, and together they count as tags that number
  // everyone. They go before the xrefs, so the first is 5 and not 2194.
  imported = Imported(kHead + "0 @P2194@ INDI\n1 RIN 5\n0 @P12@ INDI\n1 REFN 6\n0 TRLR\n");
  EXPECT_EQ(imported.rinRule, NumberRule::Tags);
  EXPECT_EQ(imported.individualIds[0].rin, 5);

  // There are no number tags, and the letters before the digits differ, P and X. The numbers then
  // follow the order in the file, and @X12@ becomes 2.
  imported = Imported(kHead + "0 @P2194@ INDI\n0 @X12@ INDI\n0 TRLR\n");
  EXPECT_EQ(imported.rinRule, NumberRule::FileOrder);
  EXPECT_EQ(imported.individualIds[1].rin, 2);
}

}  // namespace
}  // namespace kinreach::gedcom
