// kinreach-find as a program: its three formats on the sample database and
// on a GEDCOM fixture with the GEDCOM ids, the exit statuses, the refusals
// of the command line and of a database that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::programs {
namespace {

using Outcome = test_support::ProgramOutcome;

const std::string kSample = KINREACH_SAMPLE_DIR;
const std::string kFamilyGedcom = std::string(GEDCOM_DATA_DIR) + "/family.ged";

class KinreachFindTest : public ::testing::Test {
 protected:
  Outcome Find(const std::string& arguments) { return test_support::RunProgram(KINREACH_FIND, arguments, folder_); }

  test_support::ScratchFolder folder_;
};

// The first word of each line after the heading: the RINs of a text listing.
std::vector<int> ListedRins(const std::string& text) {
  std::vector<int> rins;
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) rins.push_back(std::stoi(line));
  return rins;
}

TEST_F(KinreachFindTest, TextColumnsAlignedWithTheRinToTheRight) {
  const Outcome run = Find(kSample + " --surname 'thorn*' --born 1798");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "RIN  NAME             BORN      BIRTH PLACE                           DIED  DEATH PLACE\n"
            " 19  Thornby, Thomas  ABT 1798  Brackley-on-Wold, Yorkshire, England  1860  Brackley-on-Wold, Yorkshire, "
            "England\n");

  const Outcome all = Find(kSample + " --surname=Thornby");
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(ListedRins(all.out), (std::vector<int>{1, 2, 3, 5, 10, 13, 15, 17, 19, 21, 23}));
}

TEST_F(KinreachFindTest, CsvQuotesTheFieldsWithCommas) {
  const Outcome run = Find(kSample + " --born 1731 --format csv");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "rin,name,born,birthPlace,died,deathPlace\n"
            "23,\"Thornby, John\",17 Feb 1731/ 1732,\"Brackley-on-Wold, Yorkshire, England\",AFT 1790,"
            "\"Brackley-on-Wold, Yorkshire, England\"\n");
}

TEST_F(KinreachFindTest, JsonArrayWithUtf8Names) {
  // The criterion typed in UTF-8 as well: É is a capital of code page 437.
  const Outcome run = Find(kSample + " --place 'little marsham' --given 'RENÉE' --format json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "[\n"
            "  {\"rin\": 1, \"name\": \"Thornby, Elin Renée\", \"born\": \"3 Sep 1991\", \"birthPlace\": \"Little "
            "Marsham, Norfolk, England\", \"died\": \"\", \"deathPlace\": \"\"}\n"
            "]\n");
}

TEST_F(KinreachFindTest, GedcomFileListsItsIdsAndReportsItsLosses) {
  const Outcome csv = Find(kFamilyGedcom + " --surname 'DUPRÉ' --format csv");
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "rin,id,name,born,birthPlace,died,deathPlace\n"
            "2,@I3@,\"Dupré, Marie\",,,3 Sep 1901,\n"
            "4,@I4@,\"Dupré, Jeanne\",,,,\n");
  EXPECT_NE(csv.err.find("kinreach-find: 1 name cut to 16 characters\n"), std::string::npos) << csv.err;
  EXPECT_NE(csv.err.find("kinreach-find: 4 letters replaced by their plain forms\n"), std::string::npos) << csv.err;

  const Outcome json = Find(kFamilyGedcom + " --christened 1850 --format json");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out,
            "[\n"
            "  {\"rin\": 3, \"id\": \"@I1@\", \"name\": \"Ashdown, Thomas Edward\", \"born\": \"ABT 12 Mar 1850\", "
            "\"birthPlace\": \"Leeds, Yorkshire, England\", \"died\": \"\", \"deathPlace\": \"\"}\n"
            "]\n");

  const Outcome text = Find(kFamilyGedcom + " --sex m");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "RIN  ID    NAME                                   BORN              BIRTH PLACE                 DIED  "
            "DEATH PLACE\n"
            "  1  @I2@  Bronnum-Kjærsgaa, Soren Jorgen Lukasz  5 Jan 1750/ 1751  Sogn, Herred, Amt, Danmark\n"
            "  3  @I1@  Ashdown, Thomas Edward                 ABT 12 Mar 1850   Leeds, Yorkshire, England\n");

  // --quiet leaves out what the import lost, and only that.
  const Outcome quiet = Find(kFamilyGedcom + " --sex m --quiet");
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, text.out);
  EXPECT_EQ(quiet.err, "");
  const Outcome missing = Find(folder_ / "none.ged" + " --sex m --quiet");
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.starts_with("kinreach-find: cannot read ")) << missing.err;
}

// Ids that break the rule of the xref ids number the individuals by their
// places in the file, which are no RINs: the text leaves the column out,
// CSV leaves its fields empty and JSON writes null.
TEST_F(KinreachFindTest, FileOrderNumbersAreNotListedAsRins) {
  const std::string gedcom = folder_ / "order.ged";
  std::ofstream(gedcom, std::ios::binary) << "0 HEAD\n1 CHAR UTF-8\n0 @P1@ INDI\n1 NAME Anne /Lee/\n1 BIRT\n"
                                             "2 DATE 1950\n0 @X2@ INDI\n1 NAME Paul /Lee/\n0 TRLR\n";
  const struct {
    std::string_view format, listing;
  } cases[] = {
      {"text",
       "ID    NAME       BORN  BIRTH PLACE  DIED  DEATH PLACE\n"
       "@P1@  Lee, Anne  1950\n"
       "@X2@  Lee, Paul\n"},
      {"csv",
       "rin,id,name,born,birthPlace,died,deathPlace\n"
       ",@P1@,\"Lee, Anne\",1950,,,\n"
       ",@X2@,\"Lee, Paul\",,,,\n"},
      {"json",
       "[\n"
       "  {\"rin\": null, \"id\": \"@P1@\", \"name\": \"Lee, Anne\", \"born\": \"1950\", \"birthPlace\": \"\", \"died\": "
       "\"\", \"deathPlace\": \"\"},\n"
       "  {\"rin\": null, \"id\": \"@X2@\", \"name\": \"Lee, Paul\", \"born\": \"\", \"birthPlace\": \"\", \"died\": \"\", "
       "\"deathPlace\": \"\"}\n"
       "]\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = Find(gedcom + " --surname lee --format " + std::string(c.format));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.listing) << c.format;
  }
}

// An id is written as the file spells it, in UTF-8 (not each of its bytes
// as a letter of code page 437), its control characters blanked; the text's
// columns line up by characters. Such ids break the rule of the xref ids,
// so the individuals are numbered in file order and listed by id alone.
TEST_F(KinreachFindTest, GedcomIdsAsTheFileSpellsThem) {
  const std::string gedcom = folder_ / "ids.ged";
  std::ofstream(gedcom, std::ios::binary) << "0 HEAD\n1 CHAR UTF-8\n0 @Ä1@ INDI\n1 NAME Bo /Lee/\n"
                                             "0 @I\x1B[2J@ INDI\n1 NAME Cy /Lee/\n0 TRLR\n";
  const Outcome text = Find(gedcom + " --surname lee");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "ID       NAME     BORN  BIRTH PLACE  DIED  DEATH PLACE\n"
            "@Ä1@     Lee, Bo\n"
            "@I [2J@  Lee, Cy\n");
  EXPECT_EQ(text.err, "kinreach-find: 1 control character in an xref id written as a blank\n");
  const Outcome json = Find(gedcom + " --surname lee --format json");
  EXPECT_NE(json.out.find("\"id\": \"@Ä1@\""), std::string::npos) << json.out;
}

// A letter code page 437 lacks is looked for as the importer stored it, and
// the user is told what is looked for.
TEST_F(KinreachFindTest, LettersCodePage437LacksAreLookedForAsImported) {
  const std::string gedcom = folder_ / "letters.ged";
  std::ofstream(gedcom, std::ios::binary) << "0 HEAD\n1 CHAR UTF-8\n"
                                             "0 @I1@ INDI\n1 NAME Anna /Zelníčková/\n1 BIRT\n2 PLAC Plzeň\n"
                                             "0 @I2@ INDI\n1 NAME Łukasz /Erdős/\n"
                                             "0 @I3@ INDI\n1 NAME Ken /日本/\n0 TRLR\n";
  const struct {
    const char* criteria;
    std::vector<int> rins;
    const char* note;  // on standard error
  } cases[] = {
      {"--surname Zelníčková", {1}, "--surname: looking for \"Zelnícková\", as code page 437 spells \"Zelníčková\""},
      {"--place 'plzeň'", {1}, "--place: looking for \"plzen\", as code page 437 spells \"plzeň\""},
      {"--given łukasz --surname 'ERDŐS'", {2}, "--surname: looking for \"ERDÖS\", as code page 437 spells \"ERDŐS\""},
      {"--surname 'zelníč*'", {1}, "--surname: looking for \"zelníc*\", as code page 437 spells \"zelníč*\""},
      {"--surname 日本", {3}, "--surname: looking for \"??\", as code page 437 spells \"日本\""},
  };
  for (const auto& c : cases) {
    const Outcome run = Find(gedcom + " " + c.criteria);
    ASSERT_EQ(run.status, 0) << c.criteria << ": " << run.err;
    EXPECT_EQ(ListedRins(run.out), c.rins) << c.criteria;
    EXPECT_NE(run.err.find("kinreach-find: " + std::string(c.note) + "\n"), std::string::npos) << run.err;
  }
  // Plain letters are in code page 437, and accents do not count.
  const Outcome plain = Find(gedcom + " --surname erdos --given lukasz");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(ListedRins(plain.out), std::vector<int>{2});
  EXPECT_EQ(plain.err.find("looking for"), std::string::npos) << plain.err;
}

TEST_F(KinreachFindTest, NothingMatchedIsStatusOneInEveryFormat) {
  const struct {
    const char* format;
    const char* out;
  } cases[] = {{"text", ""}, {"csv", "rin,name,born,birthPlace,died,deathPlace\n"}, {"json", "[]\n"}};
  for (const auto& c : cases) {
    const Outcome run = Find(kSample + " --surname Nobody --format " + c.format);
    EXPECT_EQ(run.status, 1) << c.format;
    EXPECT_EQ(run.out, c.out) << c.format;
    EXPECT_EQ(run.err, "") << c.format;
  }
}

// A mistake is one line naming the option and its value, then the pointer
// to --help; a wrong number of arguments gives the usage.
TEST_F(KinreachFindTest, WrongCommandLinesAreStatusTwo) {
  const std::vector<test_support::CommandLineMistake> mistakes = {
      {kSample, "no criterion given"},
      {kSample + " --colour red", "--colour: unknown option"},
      {kSample + " --surn Thornby", "--surn: unknown option"},
      {kSample + " --sex X", "--sex: the sex is M or F, not \"X\""},
      {kSample + " --born sometime", "--born: \"sometime\" is no date"},
      {kSample + " --died 5000", "--died: the year 5000 is not from 1 to 4095"},
      {kSample + " --born 1e3", "--born: date \"1e3\": year \"1E3\" is not from 1 to 4095"},
      {kSample + " --born '12 MAR 1850 extra'", "--born: date \"12 MAR 1850 extra\": too many words"},
      {kSample + " --given ''", "--given: needs a name"},
      {kSample + " --surname 'Thornby' --format xml", "--format: xml is not one of text, csv, json"},
      {kSample + " --sex F --sex=M", "--sex: given twice"},
      {kSample + " --surname", "--surname: needs a value"},
  };
  test_support::ExpectMistakesRefused("kinreach-find", mistakes,
                                      [&](const std::string& arguments) { return Find(arguments); });
  const Outcome malformed = Find(kSample + " --surname \"$(printf '\\303(')\"");  // a broken sequence
  EXPECT_EQ(malformed.status, 2);
  EXPECT_EQ(malformed.err.substr(0, malformed.err.find('\n')), "kinreach-find: --surname: malformed UTF-8");

  const std::string usage = Find("--help").out;
  for (const std::string& arguments : {std::string(), kSample + " " + kSample + " --sex F", std::string("--sex F")}) {
    const Outcome run = Find(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err, usage) << arguments;
  }
}

TEST_F(KinreachFindTest, HelpAndVersion) {
  const Outcome help = Find("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: kinreach-find DATABASE")) << help.out;
  EXPECT_EQ(Find(kSample + " --colour --help").out, help.out);  // anywhere, whatever else is wrong
  const Outcome version = Find("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("kinreach-find ")) << version.out;
}

// A folder whose name begins with "-" is a database like any other, and
// "--" ends the options.
TEST_F(KinreachFindTest, ADashFolderAndTheEndOfTheOptions) {
  std::filesystem::copy(kSample, folder_ / "-db");
  const Outcome listed = Find(kSample + " --surname Thornby --born 1798");
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::string inFolder = "cd " + folder_.Path().string() + " && " + KINREACH_FIND;
  for (const std::string arguments : {"-db --surname Thornby --born 1798", "--surname Thornby --born 1798 -- -db"}) {
    const Outcome run = test_support::RunProgram(inFolder, arguments, folder_);
    EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
    EXPECT_EQ(run.out, listed.out) << arguments;
  }
}

TEST_F(KinreachFindTest, DatabaseThatCannotBeReadIsStatusOne) {
  const Outcome none = Find(folder_ / "empty" + " --sex F");
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(none.err.starts_with("kinreach-find: ")) << none.err;
  EXPECT_EQ(none.out, "");

  // The individual file without its name file: the first name read stops
  // the program.
  folder_.MakeFolder("half");
  std::filesystem::copy_file(kSample + "/INDIV2.DAT", folder_ / "half/indiv2.dat");
  const Outcome half = Find(folder_ / "half" + " --surname Thornby");
  EXPECT_EQ(half.status, 1);
  EXPECT_EQ(half.err, "kinreach-find: cannot read " + folder_ / "half/NAME2.DAT" + ": No such file or directory\n");
  EXPECT_EQ(half.out, "");

  const Outcome gedcom = Find(folder_ / "missing.ged" + " --sex F");
  EXPECT_EQ(gedcom.status, 1);
  EXPECT_TRUE(gedcom.err.starts_with("kinreach-find: cannot read ")) << gedcom.err;
}

// A listing, the help and the version that cannot be written are a
// failure, told on standard error.
TEST_F(KinreachFindTest, OutputThatCannotBeWrittenIsStatusOne) {
  const std::vector<std::string> lines = {kSample + " --surname 'thorn*'", kSample + " --sex F --format json", "--help",
                                         "--version"};
  for (const std::string& arguments : lines) {
    const Outcome run = test_support::RunProgramOnFullDevice(KINREACH_FIND, arguments, folder_);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.err, test_support::FullDeviceMessage("kinreach-find")) << arguments;
  }
}

}  // namespace
}  // namespace kinreach::programs
