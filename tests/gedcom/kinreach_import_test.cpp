// kinreach-import as a program: the database it writes from the committed
// fixtures, read back through the database readers; the loss lines; the
// refusals, after which nothing is written; the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "paf/name_file.h"
#include "paf/packed_date.h"
#include "tests/support/program_run.h"
#include "tests/support/read_failure.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::gedcom {
namespace {

namespace fs = std::filesystem;

using Outcome = test_support::ProgramOutcome;
using test_support::ReadBytes;

std::string Fixture(const std::string& name) { return std::string(GEDCOM_DATA_DIR) + "/" + name; }

// An individual as read back: names and places as text, dates as shown.
struct Individual {
  std::string surname, given1, given2, given3, title;
  char sex = 0;
  std::string birth, birthPlace, christening, christeningPlace, death, deathPlace, burial, burialPlace;
  std::int16_t parentMarriage = 0;

  bool operator==(const Individual&) const = default;
};

void PrintTo(const Individual& i, std::ostream* out) {
  *out << "{" << i.surname << "|" << i.given1 << "|" << i.given2 << "|" << i.given3 << "|" << i.title << "|"
       << i.sex << "|" << i.birth << "@" << i.birthPlace << "|" << i.christening << "@" << i.christeningPlace << "|"
       << i.death << "@" << i.deathPlace << "|" << i.burial << "@" << i.burialPlace << "|" << i.parentMarriage
       << "}";
}

class KinreachImportTest : public ::testing::Test {
 protected:
  Outcome Import(const std::string& arguments) { return test_support::RunProgram(KINREACH_IMPORT, arguments, folder_); }

  std::string Gedcom(const std::string& text) {
    const std::string path = folder_ / "family.ged";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string Name(std::int16_t number) { return paf::NameText(database_, number); }
  std::string Place(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    return Name(a) + "|" + Name(b) + "|" + Name(c) + "|" + Name(d);
  }

  Individual Read(paf::Rin rin) {
    paf::IndividualRecord r;
    paf::ReadIndividual(database_, rin, r);
    return {Name(r.surname),
            Name(r.given1),
            Name(r.given2),
            Name(r.given3),
            Name(r.nameTitle),
            r.sex[0],
            paf::DecodeDate(r.birthDate),
            Place(r.birthPlace1, r.birthPlace2, r.birthPlace3, r.birthPlace4),
            paf::DecodeDate(r.christeningDate),
            Place(r.christeningPlace1, r.christeningPlace2, r.christeningPlace3, r.christeningPlace4),
            paf::DecodeDate(r.deathDate),
            Place(r.deathPlace1, r.deathPlace2, r.deathPlace3, r.deathPlace4),
            paf::DecodeDate(r.burialDate),
            Place(r.burialPlace1, r.burialPlace2, r.burialPlace3, r.burialPlace4),
            r.parentMarriage};
  }

  std::pair<int, int> Partners(std::int16_t marriage) {
    paf::MarriageRecord record;
    paf::ReadMarriage(database_, marriage, record);
    return {record.firstPartner, record.secondPartner};
  }

  std::string Database() const { return folder_ / "db"; }
  std::string Directory() const { return Database() + "\\"; }

  test_support::ScratchFolder folder_;
  paf::Database database_{Directory(), test_support::ThrowOnReadFailure};
};

TEST_F(KinreachImportTest, FixtureReadsBackWithEveryLossReported) {
  const Outcome run = Import(Fixture("family.ged") + " " + Database());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "kinreach-import: RINs from the individuals' RIN or REFN tags\n"
            "kinreach-import: 1 name cut to 16 characters\n"
            "kinreach-import: 1 given name dropped after the third\n"
            "kinreach-import: 1 title, prefix or suffix dropped beside the title kept\n"
            "kinreach-import: 1 date that could not be packed\n"
            "kinreach-import: 1 event dropped (a second birth, christening, death or burial)\n"
            "kinreach-import: 1 place cut to its last four levels\n"
            "kinreach-import: 1 family of parents dropped (an individual keeps the first)\n"
            "kinreach-import: 4 letters replaced by their plain forms\n");
  EXPECT_EQ(run.out, "kinreach-import: wrote 4 individuals (RINs from the file's RIN or REFN tags) and 3 marriages to " +
                         Database() + "\n");

  EXPECT_EQ(paf::ReadHighestRin(database_), 4);
  // RIN 1, the second INDI of the file: ø and Ł as plain letters, the fourth
  // given name and the second birth dropped, the farm cut from the place.
  Individual soren{"Bronnum-Kj\x91rsgaa", "Soren", "Jorgen", "Lukasz", "", 'M', " 5 Jan 1750/ 1751",
                   "Sogn|Herred|Amt|Danmark", "", "|||", "", "|||", "", "|||", 0};
  EXPECT_EQ(Read(1), soren);
  // RIN 2: é and è exist in code page 437; the second FAMC is dropped.
  Individual marie{"Dupr\x82", "Marie", "", "", "", 'F', "", "|||", "", "|||", " 3 Sep 1901", "|||", "",
                   "P\x8Are Lachaise|Paris|France|", 2};
  EXPECT_EQ(Read(2), marie);
  // RIN 3: the prefix as title and not as a given name; the range of years
  // is no date.
  Individual thomas{"Ashdown",
                    "Thomas",
                    "Edward",
                    "",
                    "Rev.",
                    'M',
                    "ABT  12 Mar 1850",
                    "Leeds|Yorkshire|England|",
                    " 20 Mar 1850",
                    "St Mary's|Leeds|Yorkshire|England",
                    "",
                    "|||",
                    "",
                    "|||",
                    1};
  EXPECT_EQ(Read(3), thomas);
  // RIN 4: the TITL is the title; the suffix is the one dropped.
  Individual jeanne{"Dupr\x82", "Jeanne", "", "", "Comtesse", 'F', "", "|||", "", "|||", "", "|||", "", "|||", 0};
  EXPECT_EQ(Read(4), jeanne);

  EXPECT_EQ(Partners(1), std::make_pair(1, 2));  // HUSB first, WIFE second
  EXPECT_EQ(Partners(2), std::make_pair(0, 4));  // a mother alone
  EXPECT_EQ(Partners(3), std::make_pair(0, 0));
  EXPECT_EQ(fs::file_size(Database() + "/MARR2.DAT"), 4u * paf::kMarriageRecordSize);
}

TEST_F(KinreachImportTest, AnselFixtureWithCarriageReturnLineEnds) {
  const Outcome run = Import(Fixture("ansel.ged") + " " + Database());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "kinreach-import: RINs from the numbers of the individuals' xref ids (no usable RIN or REFN tags)\n"
            "kinreach-import: 5 letters replaced by their plain forms\n");  // Ø Č ý ő ő
  EXPECT_NE(run.out.find("(RINs from the file's xref ids)"), std::string::npos) << run.out;
  const Individual renee = Read(1);
  EXPECT_EQ(renee.given1, "Ren\x82" "e");
  EXPECT_EQ(renee.surname, "M\x81ller");
  EXPECT_EQ(renee.birthPlace, "Osterby|Cesky||");
  const Individual zsofia = Read(2);
  EXPECT_EQ(zsofia.given1, "Zs\x94" "fia");
  EXPECT_EQ(zsofia.surname, "Erd\x94s");
}

// `count` records of one kind, each the given lines with its number.
std::string ManyRecords(int count, const std::string& kind) {
  std::string text = "0 HEAD\n";
  for (int i = 1; i <= count; ++i) text += "0 @X" + std::to_string(i) + "@ " + kind + "\n";
  return text + "0 TRLR\n";
}

// `count` individuals, each with two given names and a surname of its own.
std::string ManyNames(int count) {
  std::string text = "0 HEAD\n";
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    text += "0 @I" + n + "@ INDI\n1 NAME A" + n + " B" + n + " /C" + n + "/\n";
  }
  return text + "0 TRLR\n";
}

TEST_F(KinreachImportTest, BadInputIsRefusedAndNothingIsWritten) {
  struct Case {
    std::string name;
    std::string gedcom;
    std::string message;
  };
  const std::string head = "0 HEAD\n1 CHAR UTF-8\n";
  const std::vector<Case> cases = {
      {"no GEDCOM", "Name,Born\nJohn,1850\n", "not a GEDCOM file: it does not begin with \"0 HEAD\""},
      {"a line of another form", head + "0 @I1@ INDI\n1 NAME John /Smith/\nJohn Smith\n",
       "line 5 is not a GEDCOM line (level, [@xref@], tag, [value])"},
      {"a level above 99", head + "0 @I1@ INDI\n100 NAME John /Smith/\n",
       "line 4 is not a GEDCOM line: level 100 is above 99"},
      {"too many individuals", ManyRecords(32767, "INDI"),
       "the file holds 32767 INDI records; a database holds at most 32766 (kinreach-count and kinreach-find read such a file directly)"},
      {"too many families", ManyRecords(32767, "FAM"),
       "the file holds 32767 FAM records; a database holds at most 32766 (kinreach-count and kinreach-find read such a file directly)"},
      {"too many names", ManyNames(10923),  // three names each: 32769
       "more than 32767 distinct names and places"},
  };
  for (const Case& c : cases) {
    const std::string path = Gedcom(c.gedcom);
    const Outcome run = Import(path + " " + Database());
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, "kinreach-import: " + path + ": " + c.message + "\n") << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_FALSE(fs::exists(Database())) << c.name;
  }
}

// A character set the program does not know is read all the same, and
// standard error says once how.
TEST_F(KinreachImportTest, AnUnknownCharacterSetIsReadAndSaidOnce) {
  const std::string gedcom = Gedcom(
      "0 HEAD\n1 CHAR HEBREW\n0 @I1@ INDI\n1 NAME Ren\xE9 /Dupr\xE9/\n0 @I2@ INDI\n1 NAME Zo\xEB /Dupr\xE9/\n0 TRLR\n");
  const Outcome run = Import(gedcom + " " + Database());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "kinreach-import: RINs from the numbers of the individuals' xref ids (no usable RIN or REFN tags)\n"
            "kinreach-import: line 2: character set \"HEBREW\" is unknown; read as code page 1252 (Windows)\n");
  EXPECT_EQ(Read(2).given1, "Zo\x89");
  EXPECT_EQ(Read(2).surname, "Dupr\x82");
}

// Control characters in an individual's xref id are blanked as a loss,
// everywhere the id is written; the map escapes each field, so that a tab,
// a line end or an escape in a name cannot make a row or a column of its
// own, and an id outside ASCII stays as the file spells it.
TEST_F(KinreachImportTest, HostileIdsAndNamesAreInertInTheLossesAndTheMap) {
  const std::string gedcom = Gedcom(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I\x1B]0;T\x07@ INDI\n1 NAME Ann /Ro\tw\\n\x1B[2J/\n"  // lines 3-4
      "0 @Ä1@ INDI\n1 NAME Bo /Lee/\n"                           // lines 5-6
      "0 @I\t2@ INDI\n1 NAME Cy /Fox/\n0 TRLR\n");              // lines 7-8
  const std::string map = folder_ / "ids.tsv";
  const Outcome run = Import("--verbose --map " + map + " " + gedcom + " " + Database());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "kinreach-import: RINs in file order (neither RIN or REFN tags nor xref ids give every individual its "
            "own number from 1 to 32766: @I\\x1B]0;T\\x07@ is not letters followed by a number)\n"
            "kinreach-import: line 3 @I ]0;T @ xref \"I\\x1B]0;T\\x07\": holds a control character; kept as "
            "@I ]0;T @\n"
            "kinreach-import: line 7 @I 2@ xref \"I\\t2\": holds a control character; kept as @I 2@\n"
            "kinreach-import: 3 control characters in xref ids written as blanks\n");
  EXPECT_EQ(ReadBytes(map),
            "GEDCOM id\tRIN\tname\n"
            "@I ]0;T @\t1\tAnn Ro\\tw\\\\n\\x1B[2J\n"
            "@Ä1@\t2\tBo Lee\n"
            "@I 2@\t3\tCy Fox\n");
  EXPECT_EQ(Read(1).surname, "Ro w\\n [2J");  // the database's name blanked, as ever
}

// What was refused once is written now: the broken FAMC and the CHIL without
// its FAMC dropped, each named with --verbose; the map names everyone.
TEST_F(KinreachImportTest, BrokenLinksAreWrittenWithTheirLossesAndTheMap) {
  const std::string gedcom = Gedcom(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I7@ INDI\n1 NAME Émile /Lefèvre/\n1 FAMC @F9@\n"  // lines 3-5
      "0 @I3@ INDI\n1 NAME Anna\n"                           // lines 6-7
      "0 @F1@ FAM\n1 HUSB @I7@\n1 CHIL @I3@\n0 TRLR\n");      // lines 8-10
  const std::string map = folder_ / "ids.tsv";
  const Outcome run = Import("--verbose --map " + map + " " + gedcom + " " + Database());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "kinreach-import: RINs from the numbers of the individuals' xref ids (no usable RIN or REFN tags)\n"
            "kinreach-import: RINs 1, 2 and 3 others are free\n"
            "kinreach-import: line 5 @I7@ FAMC @F9@: points to no record of the file; kept nothing\n"
            "kinreach-import: line 10 @F1@ CHIL @I3@: the child has no FAMC to this family; kept nothing\n"
            "kinreach-import: 1 link to a missing record dropped\n"
            "kinreach-import: 1 child dropped from a family (the child has no FAMC to it)\n");
  EXPECT_EQ(ReadBytes(map), "GEDCOM id\tRIN\tname\n@I7@\t7\tÉmile Lefèvre\n@I3@\t3\tAnna\n");
  EXPECT_EQ(paf::ReadHighestRin(database_), 7);
  EXPECT_EQ(Read(3).parentMarriage, 0);
  EXPECT_EQ(Read(7).parentMarriage, 0);
  EXPECT_EQ(Partners(1), std::make_pair(7, 0));

  const Outcome quiet = Import("--force " + gedcom + " " + Database());
  EXPECT_EQ(quiet.err.find("line "), std::string::npos) << quiet.err;  // counts only without --verbose
}

// The map is written whole before the database, or nothing is: a map that
// cannot be written, or that would land on the GEDCOM file or a database
// file, leaves the old database, the old map and the input as they were.
TEST_F(KinreachImportTest, MapThatCannotBeWrittenChangesNothing) {
  // A given name longer than the two blocks (1 or 2 kB) the file size is
  // limited to below.
  const std::string given(3000, 'a');
  const std::string gedcom = Gedcom("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME " + given + " /Lee/\n0 TRLR\n");
  const std::string oldMap = "an older map\n";
  folder_.Write("ids.tsv", oldMap);
  folder_.Write("db/indiv2.dat", "an older database");
  struct Case {
    std::string before;  // put before the command line: a limit on the file size
    std::string map;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", folder_ / "none/ids.tsv", "cannot write " + folder_ / "none/ids.tsv" + ": No such file or directory"},
      {"", folder_.Path().string(), "cannot write " + folder_.Path().string() + ": Is a directory"},
      {"trap '' XFSZ; ulimit -f 2; exec ", folder_ / "ids.tsv", "cannot write " + folder_ / "ids.tsv" + ": File too large"},
      {"", gedcom, "--map " + gedcom + " is the GEDCOM file " + gedcom},
      {"", Database() + "/Indiv2.Dat", "--map " + Database() + "/Indiv2.Dat is a database file of " + Database()},
      {"", folder_ / "db/../db/NAME2.DAT", "--map " + folder_ / "db/../db/NAME2.DAT is a database file of " + Database()},
  };
  for (const Case& c : cases) {
    const Outcome run = test_support::RunProgram(c.before + KINREACH_IMPORT,
                                                 "--force --map " + c.map + " " + gedcom + " " + Database(), folder_);
    EXPECT_EQ(run.status, 1) << c.map;
    EXPECT_EQ(run.err, "kinreach-import: " + c.message + "\n");
    EXPECT_EQ(run.out, "") << c.map;
    EXPECT_EQ(folder_.Names("db"), std::set<std::string>{"indiv2.dat"}) << c.map;
    EXPECT_EQ(ReadBytes(Database() + "/indiv2.dat"), "an older database") << c.map;
    EXPECT_EQ(ReadBytes(folder_ / "ids.tsv"), oldMap) << c.map;
    EXPECT_EQ(ReadBytes(gedcom).rfind("0 HEAD", 0), 0u) << c.map;
  }
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"db", "family.ged", "ids.tsv", "program-err.txt", "program-out.txt"}));

  const Outcome newFolder = Import("--map " + folder_ / "none/ids.tsv " + gedcom + " " + folder_ / "new/db");
  EXPECT_EQ(newFolder.status, 1);
  EXPECT_FALSE(fs::exists(folder_ / "new")) << "the folders made for the database are removed again";

  const Outcome replaced = Import("--force --map " + folder_ / "ids.tsv " + gedcom + " " + Database());
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(ReadBytes(folder_ / "ids.tsv"), "GEDCOM id\tRIN\tname\n@I1@\t1\t" + given + " Lee\n");
  EXPECT_EQ(paf::ReadHighestRin(database_), 1);
}

TEST_F(KinreachImportTest, ExistingDatabaseIsReplacedOnlyWithForce) {
  fs::create_directories(Database());
  std::ofstream(Database() + "/indiv2.dat") << "an older database";
  const std::string gedcom = Fixture("family.ged") + " " + Database();

  const Outcome refused = Import(gedcom);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "kinreach-import: " + Database() + " already holds a database (indiv2.dat); --force replaces it\n");
  EXPECT_EQ(ReadBytes(Database() + "/indiv2.dat"), "an older database");

  const Outcome badInput = Import("--force " + Gedcom("not GEDCOM\n") + " " + Database());
  EXPECT_EQ(badInput.status, 1);
  EXPECT_EQ(ReadBytes(Database() + "/indiv2.dat"), "an older database");

  const Outcome forced = Import(gedcom + " --force");
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(paf::ReadHighestRin(database_), 4);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Database())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}));
}

TEST_F(KinreachImportTest, CommandLine) {
  const Outcome help = Import("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: kinreach-import [--force] [--verbose] [--map FILE] FILE.ged FOLDER\n", 0), 0u)
      << help.out;
  EXPECT_EQ(help.err, "");

  const Outcome version = Import("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kinreach-import ", 0), 0u) << version.out;
  EXPECT_GT(version.out.size(), std::string("kinreach-import \n").size());

  EXPECT_EQ(Import("a.ged db --help").out, help.out);  // anywhere on the line

  for (const std::string wrong : {"", "only-one", "a.ged db extra"}) {
    const Outcome run = Import(wrong);
    EXPECT_EQ(run.status, 2) << wrong;
    EXPECT_EQ(run.err, help.out) << wrong;  // the usage
    EXPECT_EQ(run.out, "") << wrong;
  }
  const std::vector<test_support::CommandLineMistake> mistakes = {
      {"--frce a.ged db", "--frce: unknown option"},
      {"a.ged db --map", "--map: needs a value"},
      {"--map '' a.ged db", "--map: needs a value"},
      {"--verbose=all a.ged db", "--verbose: takes no value (given all)"},
  };
  test_support::ExpectMistakesRefused("kinreach-import", mistakes,
                                      [&](const std::string& arguments) { return Import(arguments); });

  const Outcome missing = Import(folder_ / "none.ged " + Database());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "kinreach-import: cannot read " + folder_ / "none.ged: No such file or directory\n");
  EXPECT_FALSE(fs::exists(Database()));

  // Only a regular file is read: a FIFO would hang the import, /dev/zero fill the memory.
  for (const std::string& input : {std::string("/dev/zero"), folder_.Path().string()}) {
    const Outcome refused = Import(input + " " + Database());
    EXPECT_EQ(refused.status, 1) << input;
    EXPECT_EQ(refused.err, "kinreach-import: cannot read " + input + ": not a regular file\n") << input;
  }
}

// The summary that cannot be written, or the report of the losses, is a
// failure; the database is written all the same.
TEST_F(KinreachImportTest, OutputThatCannotBeWrittenIsStatusOne) {
  const std::string arguments = Fixture("family.ged") + " " + Database();
  const Outcome summary = test_support::RunProgramOnFullDevice(KINREACH_IMPORT, arguments, folder_);
  EXPECT_EQ(summary.status, 1);
  EXPECT_TRUE(summary.err.ends_with("\n" + test_support::FullDeviceMessage("kinreach-import"))) << summary.err;
  EXPECT_EQ(paf::ReadHighestRin(database_), 4);

  const std::string lossesOnFullDevice = std::string(KINREACH_IMPORT) + " --force " + arguments + " >/dev/null 2>/dev/full";
  const int status = std::system(lossesOnFullDevice.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace kinreach::gedcom
