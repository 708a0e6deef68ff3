// A GEDCOM file of more individuals than a database holds: kinreach-count
// and kinreach-find read it as a tree, and say of a family in it what they
// say of the same family in a file of its own, which they read through the
// importer; kinreach-import refuses it, saying how many individuals it
// holds and which programs read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::programs {
namespace {

using Outcome = test_support::ProgramOutcome;

// @I1@'s parents are @I2@ and @I3@, whose fathers @I4@ and @I6@ are
// brothers, children of @I8@ and @I9@; so is @I2@'s mother @I5@, whose
// first FAMC is of an adoption and whose second of birth. @I1@'s parents'
// family is recorded before its partners, with a HUSB to no record before
// the one that counts. @I2@'s sex is written as a word, and @I3@'s two SEX
// lines disagree: the first counts.
constexpr std::string_view kFamily =
    "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
    "0 @F1@ FAM\n1 HUSB @X99@\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
    "0 @I1@ INDI\n1 NAME Émile /Dupré/\n1 SEX M\n1 BIRT\n2 DATE 12 MAR 1900\n2 PLAC Lewes, Sussex, England\n"
    "1 FAMC @F1@\n"
    "0 @I2@ INDI\n1 NAME John /Dupré/\n1 SEX Male\n1 BIRT\n2 DATE ABT 1870\n1 DEAT\n2 DATE 1931\n"
    "2 PLAC Tours, France\n1 FAMC @F2@\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Mary Ann /Ashdown/\n1 SEX F\n1 SEX M\n1 FAMC @F3@\n1 FAMS @F1@\n"
    "0 @I4@ INDI\n1 NAME William /Dupré/\n1 SEX M\n1 FAMC @F4@\n1 FAMS @F2@\n"
    "0 @I5@ INDI\n1 NAME Jane /Dupré/\n1 SEX F\n1 FAMC @F5@\n2 PEDI adopted\n1 FAMC @F4@\n1 FAMS @F2@\n"
    "0 @I6@ INDI\n1 NAME Henry /Dupré/\n1 SEX M\n1 FAMC @F4@\n1 FAMS @F3@\n"
    "0 @I7@ INDI\n1 NAME Sarah /Baker/\n1 SEX F\n1 FAMS @F3@\n"
    "0 @I8@ INDI\n1 NAME George /Dupré/\n1 SEX M\n1 FAMS @F4@\n"
    "0 @I9@ INDI\n1 NAME Anne /Carter/\n1 SEX F\n1 FAMS @F4@\n"
    "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I2@\n"
    "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I7@\n1 CHIL @I3@\n"
    "0 @F4@ FAM\n1 HUSB @I8@\n1 WIFE @I9@\n1 CHIL @I4@\n1 CHIL @I5@\n1 CHIL @I6@\n"
    "0 @F5@ FAM\n1 HUSB @I7@\n1 CHIL @I5@\n";

constexpr int kFamilySize = 9;
constexpr int kIndividuals = 40000;  // more than a database's 32 766

// The family, and after it (or before it) individuals of no family. Either
// way the RINs are the numbers of the xref ids.
std::string Big(bool familyLast) {
  std::string loners;
  for (int n = kFamilySize + 1; n <= kIndividuals; ++n) {
    loners += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME Loner /Nobody/\n1 SEX F\n";
  }
  const std::string_view head = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n";
  const std::string family(kFamily.substr(head.size()));
  return std::string(head) + (familyLast ? loners + family : family + loners) + "0 TRLR\n";
}

class BigGedcomTest : public ::testing::Test {
 protected:
  BigGedcomTest() {
    folder_.Write("family.ged", std::string(kFamily) + "0 TRLR\n");
    folder_.Write("big.ged", Big(false));
    folder_.Write("family-last.ged", Big(true));
  }
  Outcome Run(const char* program, const std::string& file, const std::string& arguments) {
    return test_support::RunProgram(program, folder_ / file + " " + arguments, folder_);
  }

  test_support::ScratchFolder folder_;
};

TEST_F(BigGedcomTest, CountSaysOfTheFamilyInTheBigFileWhatItSaysOfItAlone) {
  const std::vector<std::string> commands = {
      "--id @I1@",
      "--id @I1@ --repeated 3 --ends --relation --sides",
      "1 --format csv",
      "1 --format json --repeated 2 --ends",
      "--id @I1@ --format report",
      "--id @I2@ --id @I3@ --common",
      "--id @I1@ --id @I2@ --common",
      "--id @I3@ --id @I1@ --common",
  };
  for (const std::string& command : commands) {
    const Outcome alone = Run(KINREACH_COUNT, "family.ged", command);
    ASSERT_EQ(alone.status, 0) << command << ": " << alone.err;
    for (const char* file : {"big.ged", "family-last.ged"}) {
      const Outcome big = Run(KINREACH_COUNT, file, command);
      EXPECT_EQ(big.status, 0) << file << " " << command << ": " << big.err;
      EXPECT_EQ(big.out, alone.out) << file << " " << command;
      EXPECT_EQ(big.err, "") << file << " " << command;
    }
  }
  // @I1@'s grandfather @I4@ and his mother @I5@ are brother and sister, by
  // @I5@'s FAMC of birth: the links were read as the importer reads them.
  EXPECT_NE(Run(KINREACH_COUNT, "big.ged", "1 --relation").out.find("F = 1/8 "), std::string::npos);

  const Outcome last = Run(KINREACH_COUNT, "big.ged", "--id @I40000@");
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_NE(last.out.find("Nobody, Loner (RIN 40000, @I40000@)"), std::string::npos) << last.out;
  const Outcome beyond = Run(KINREACH_COUNT, "big.ged", "40001");
  EXPECT_EQ(beyond.status, 1);
  EXPECT_EQ(beyond.err, "kinreach-count: RIN 40001 is outside the database (RINs 1 to 40000)\n");
  const Outcome noId = Run(KINREACH_COUNT, "big.ged", "--id @X99@");
  EXPECT_EQ(noId.status, 1);
  EXPECT_EQ(noId.err, "kinreach-count: no individual has the id @X99@\n");
}

TEST_F(BigGedcomTest, FindListsTheFamilyInTheBigFileAsItListsItAlone) {
  const std::vector<std::string> commands = {
      "--surname dupre",
      "--given 'ann*' --format csv",
      "--place lewes --format json",
      "--born 1870 --sex M",
      "--died 1931",
      "--surname dupre --sex m --place tours --format csv",
  };
  for (const std::string& command : commands) {
    const Outcome alone = Run(KINREACH_FIND, "family.ged", command);
    ASSERT_EQ(alone.status, 0) << command << ": " << alone.err;
    for (const char* file : {"big.ged", "family-last.ged"}) {
      const Outcome big = Run(KINREACH_FIND, file, command);
      EXPECT_EQ(big.status, 0) << file << " " << command << ": " << big.err;
      EXPECT_EQ(big.out, alone.out) << file << " " << command;
    }
  }
  const Outcome loners = Run(KINREACH_FIND, "big.ged", "--surname nobody --format csv");
  ASSERT_EQ(loners.status, 0) << loners.err;
  EXPECT_EQ(std::count(loners.out.begin(), loners.out.end(), '\n'), 1 + kIndividuals - kFamilySize);
  EXPECT_TRUE(loners.out.ends_with("\n40000,@I40000@,\"Nobody, Loner\",,,,\n")) << loners.out.substr(loners.out.size() - 80);
  EXPECT_EQ(Run(KINREACH_FIND, "big.ged", "--surname nobody --sex M").status, 1);
}

// A loop in a big file whose ids break their rule is told by the ids, the
// individuals' places in the file being no RINs.
TEST_F(BigGedcomTest, ALoopOfIdsThatBreakTheRuleIsToldByTheIds) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n"
                     "0 @P1@ INDI\n1 NAME Ann /Round/\n1 FAMC @F1@\n1 FAMS @F2@\n"
                     "0 @X2@ INDI\n1 NAME Bob /Round/\n1 FAMC @F2@\n1 FAMS @F1@\n"
                     "0 @F1@ FAM\n1 HUSB @X2@\n1 CHIL @P1@\n0 @F2@ FAM\n1 HUSB @P1@\n1 CHIL @X2@\n";
  for (int n = 3; n <= kIndividuals; ++n) text += "0 @I" + std::to_string(n) + "@ INDI\n";
  folder_.Write("loop.ged", text + "0 TRLR\n");
  const Outcome run = Run(KINREACH_COUNT, "loop.ged", "--id @X2@");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kinreach-count: the ancestry of @X2@ loops: @X2@ (Round, Bob) \u2192 @P1@ (Round, Ann) \u2192 @X2@\n");
}

TEST_F(BigGedcomTest, ImportRefusesItNamingTheProgramsThatReadIt) {
  const Outcome refused = Run(KINREACH_IMPORT, "big.ged", folder_ / "db");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "kinreach-import: " + (folder_ / "big.ged") +
                             ": the file holds 40000 INDI records; a database holds at most 32766 "
                             "(kinreach-count and kinreach-find read such a file directly)\n");
}

}  // namespace
}  // namespace kinreach::programs
