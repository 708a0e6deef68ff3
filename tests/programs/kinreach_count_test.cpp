// kinreach-count as a program: its report byte for byte against the
// report file the interactive count writes, its figures over the sample
// database, GEDCOM input with ids and losses, and its refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dbwriter/database_writer.h"
#include "ancestry/count_plan.h"
#include "ancestry/record_pedigree.h"
#include "driver/database_failure.h"
#include "driver/generation_count.h"
#include "driver/report.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"
#include "tests/support/document_syntax.h"
#include "tests/support/file_echo.h"
#include "tests/support/pedigrees.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/list_folder.h"

namespace kinreach::programs {
namespace {

namespace fs = std::filesystem;

using Outcome = test_support::ProgramOutcome;
using test_support::ReadBytes;

// A std::string rather than a bare literal, so that the tests can join arguments to it with +.
const std::string kSample = KINREACH_SAMPLE_DIR;

// GoogleTest builds a new fixture object for each test, so files that one test puts in folder_
// belong to that object's scratch folder. Calls within one test do share it: Gedcom writes to one
// fixed name and InteractiveReport to one fixed folder.
class KinreachCountTest : public ::testing::Test {
 protected:
  // The arguments travel as one string in which the caller has put the spaces between them.
  // Nothing is quoted here, so a test that adds a value must bring its own leading space.
  Outcome Count(const std::string& arguments) { return test_support::RunProgram(KINREACH_COUNT, arguments, folder_); }

  // The name is fixed, so a second call in one test would replace the first file. The stream is a
  // temporary that dies at the end of its statement, which flushes and closes the file before the
  // path is handed to a program. Binary mode keeps the line ends as written.
  std::string Gedcom(const std::string& text) {
    const std::string path = folder_ / "family.ged";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The report file of the interactive count of `rin` on a copy of the
  // sample database (the count writes its list files beside the database).
  std::string InteractiveReport(paf::Rin rin) {
    // The three data files are copied because the count writes next to the database, and the
    // sample folder is shared by all the tests here.
    const fs::path copy = folder_.Path() / "db";
    // A test calls this for several RINs in turn. Emptying the folder first keeps the report and
    // list files of an earlier RIN out of the bytes returned for this one.
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) fs::copy_file(kSample + "/" + name, copy / name);
    platform::MemoryBackend screen;
    // This ties drive A: to the copy, so it has to come before the database is opened and before
    // the report is created: both are named through A:, while the result is read back by its real
    // path.
    platform::SetStartFolder(copy.string());
    paf::Database database("A:", driver::StopOnDatabaseFailure);
    paf::IndividualRecord record;
    paf::ReadIndividual(database, rin, record);
    driver::ReportEcho echo = test_support::FileEcho("A:REPORT.TXT");
    // The heading and the count go through the same echo, so their order here is their order in
    // REPORT.TXT. A start without parents still gets the heading.
    driver::WriteReportHeading(database, rin, record, echo);
    // The pedigree is given the highest RIN of the database together with the start, and the plan
    // made from that pedigree is what CountGenerations then works through.
    const paf::Rin highestRin = paf::ReadHighestRin(database);
    ancestry::RecordPedigree pedigree(database, highestRin, rin);
    driver::CountGenerations(test_support::DatabaseListFolder(database), pedigree, ancestry::PlanCount(pedigree, rin), echo);
    // The echo is still alive at this point, so the comparison relies on the report text having
    // reached the file by the time CountGenerations returns, not on a close at the end of the
    // scope.
    return ReadBytes((copy / "REPORT.TXT").string());
  }

  // Holds every file the tests create, and is also passed to the program runner.
  test_support::ScratchFolder folder_;
};

// The fields of each row of a CSV table, a quoted field read whole.
std::vector<std::vector<std::string>> CsvCells(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  // A row begins with one empty cell, so row.back() is valid from the first character on. For the
  // same reason a blank line comes out as one empty cell and not as an empty row.
  std::vector<std::string> row(1);
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      // Within quotes everything except a quote is text, commas and line feeds included, so a row
      // may span several lines of the file.
      if (c != '"') {
        row.back() += c;
      } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
        // A doubled quote inside a quoted field stands for one quote character. The second of the
        // pair is skipped, or it would be taken for the end of the field.
        row.back() += c;
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.emplace_back();
    } else if (c == '\n') {
      // A row is stored when its line feed is met. Text after the last line feed is therefore not
      // returned, and a table whose last line is not ended comes out one row short in the size
      // checks.
      rows.push_back(row);
      row.assign(1, "");
    } else {
      row.back() += c;
    }
  }
  // The header line is returned like any other row, so the data begins at index 1.
  return rows;
}

TEST_F(KinreachCountTest, ReportIsTheInteractiveReportFileByteForByte) {
  // RIN 1 has the deepest ancestry and the accented name; RIN 6 has no
  // parents: the heading and the no-parents line.
  for (const paf::Rin rin : {1, 3, 6}) {
    const std::string expected = InteractiveReport(rin);
    // Without this check an empty report and an empty output would compare equal and the test
    // would prove nothing.
    ASSERT_FALSE(expected.empty());
    const Outcome run = Count(kSample + " " + std::to_string(rin) + " --format report");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected) << "RIN " << rin;
    EXPECT_EQ(run.err, "");
  }
  // Two starts: one report after the other.
  const std::string first = InteractiveReport(1);
  // Plain concatenation is the expectation: no separator between the two reports and no second
  // kind of heading when several starts are given.
  EXPECT_EQ(Count(kSample + " 1 6 --format report").out, first + InteractiveReport(6));
}

TEST_F(KinreachCountTest, CsvFiguresOfTheSampleAddUpAndFollowThePedigreeCollapse) {
  const Outcome run = Count(kSample + " 1 --format csv");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = CsvCells(run.out);
  // Row r holds generation r + 1, because generation 1, the start itself, has no row. The checks
  // below use that offset throughout.
  ASSERT_EQ(rows.size(), 9u);  // the header and generations 2 to 9
  EXPECT_EQ(rows[0], (std::vector<std::string>{"rin", "generation", "possible", "slots", "percent", "distinct", "new",
                                               "repeats", "missing", "empty_earlier", "offered", "distinct_share",
                                               "repeat_share", "missing_share"}));
  // Generation 1 is a single filled slot, which makes the two parents of generation 2 the first
  // slots offered.
  long long previousSlots = 1;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 14u);
    // Cells are read as whole numbers. std::stoll throws on a cell that does not begin with one,
    // which fails the test just as a wrong figure would.
    const auto value = [&](std::size_t c) { return std::stoll(rows[r][c]); };
    EXPECT_EQ(value(0), 1);
    EXPECT_EQ(value(1), static_cast<long long>(r + 1));
    // The possible places double with each generation, 2^(g-1) for generation g. Row 4 is
    // generation 5, so 1 << 4 gives 16.
    EXPECT_EQ(value(2), 1LL << r);
    EXPECT_EQ(value(5) + value(7), value(3)) << "distinct + repeats = slots";
    EXPECT_EQ(value(3) + value(8), 2 * previousSlots) << "slots + missing = 2 x the slots before";
    // Generation 5 of RIN 1 shows the balance: 8 distinct, 2 repeats, 0 missing and 6 places whose
    // branch had ended earlier make the 16 possible. Its 10 slots are two parents for each of the
    // 5 slots of generation 4.
    EXPECT_EQ(value(5) + value(7) + value(8) + value(9), value(2)) << "the four parts make the possible";
    EXPECT_EQ(value(10), 2 * previousSlots) << "offered: 2 x the slots before";
    const auto offered = static_cast<double>(value(10));
    // The three shares are fractions of the slots offered, not of the possible places, so that
    // they add up to 1. In generation 5 they are 8/10, 2/10 and 0/10. The comparison allows a few
    // units in the last place, since the figures have passed through decimal text.
    EXPECT_DOUBLE_EQ(std::stod(rows[r][11]), static_cast<double>(value(5)) / offered);
    EXPECT_DOUBLE_EQ(std::stod(rows[r][12]), static_cast<double>(value(7)) / offered);
    EXPECT_DOUBLE_EQ(std::stod(rows[r][13]), static_cast<double>(value(8)) / offered);
    previousSlots = value(3);
  }
  // Daniel (3) and Renée (4) are second cousins: Josiah and Hannah (15, 16)
  // stand twice among the great-great-grandparents, generation 5.
  EXPECT_EQ(rows[4][1], "5");
  EXPECT_EQ(rows[4][7], "2");
  // Row 1 is generation 2, the two parents, who are different people, so the collapse must not
  // show there yet.
  EXPECT_EQ(rows[1][7], "0");
}

// The table and every list fit the columns of COLUMNS, the bars taking
// what the figures leave; 80 without it, standard output being a file.
TEST_F(KinreachCountTest, EveryLineFitsTheColumns) {
  // Every list that widens the output for one start is asked for at once, so a single run checks
  // the tables, the bars and the wrapped lines of descent. The comparison needs two starts and
  // runs on its own below.
  const std::string lists = " 1 --repeated 3 --ends --relation --sides";
  for (const char* columns : {"44", "60", "80", ""}) {
    SCOPED_TRACE(std::string("COLUMNS=") + columns);
    // The empty string stands for the variable not being set at all, which is a different case
    // from a variable that is set but empty.
    if (*columns != 0) {
      // The program inherits the environment of this process, so the width is set here and not on
      // its command line.
      setenv("COLUMNS", columns, 1);
    } else {
      unsetenv("COLUMNS");
    }
    const Outcome run = Count(kSample + lists);
    const Outcome pair = Count(kSample + " 3 4 --common");
    // The variable is cleared before the first assertion, because a failing ASSERT leaves the test
    // at once and would otherwise hand this width on to later tests in the same process.
    unsetenv("COLUMNS");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t width = *columns != 0 ? std::stoul(columns) : 80;
    std::size_t widest = 0;
    for (const std::string& text : {run.out, pair.out}) {
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        // Columns are counted in characters, not bytes. In UTF-8 each byte after the first of a
        // character has the form 10xxxxxx, and those are left out. The é of Renée is the two bytes
        // C3 A9 and counts as one column.
        const auto shown = static_cast<std::size_t>(std::count_if(
            line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        EXPECT_LE(shown, width) << line;
        widest = std::max(widest, shown);
      }
    }
    // An upper limit alone would also pass for a table that is far too narrow. Requiring some line
    // to reach the width exactly shows that the bars are stretched to it.
    EXPECT_EQ(widest, width) << "the bars take the room left";
    // The sentence has to come through unbroken even at 44 columns. The value follows from second
    // cousins with two shared ancestors, each 3 steps above either parent: 2 x (1/2)^(3+3+1) =
    // 1/64.
    EXPECT_NE(run.out.find("Inbreeding coefficient F = 1/64"), std::string::npos) << run.out;
  }
}

TEST_F(KinreachCountTest, ListsNameTheRepeatedAndWhereTheLinesEnd) {
  // The 2 belongs to --repeated and limits that list, while --ends stands last without a number
  // and so lists every end.
  const Outcome run = Count(kSample + " 1 --repeated 2 --ends");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Ancestry of Thornby, Elin Ren\u00e9e (RIN 1)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Generation 1 is the individual itself"), std::string::npos);
  // Josiah and Hannah, reached through both parents, with the two numbers
  // of each and their lines.
  EXPECT_NE(run.out.find(" 15      2            5  Thornby, Josiah\n"
                         "    No. 16: father's father's father's father\n"
                         "    No. 26: mother's father's mother's father\n"
                         " 16      2            5  Pryor, Hannah\n"),
            std::string::npos)
      << run.out;
  // Samuel is the sample's check on the limit: his name must not appear in any part of this
  // output, neither among the repeated nor among the ends.
  EXPECT_EQ(run.out.find("Thornby, Samuel"), std::string::npos) << "only two of the repeated";
  // The No. column encodes the line: written in binary, each digit after the leading 1 is a step,
  // 0 for a father and 1 for a mother. No. 18 is 10010, hence father's father's mother's father,
  // and its four steps put it in generation 5.
  EXPECT_NE(run.out.find("Gen  No.  Unknown  Lines  RIN  Name: the line from the start\n"
                         "  3    5     both      1    6  Quill, Margaret Rose: father's mother\n"
                         "  3    7   father      1    9  Lindqvist, Ingrid M\u00e4rta: mother's mother\n"
                         "  5   18     both      1   25  Farrow, George: father's father's mother's father\n"),
            std::string::npos)
      << "nearest first, a line that ends on one side too";
  // Lines past 80 columns wrap under the start of the name.
  const std::string under(31, ' ');
  // No. 34 is 100010 in binary, five steps and so generation 6. One row stands for the person:
  // Lines counts both ways of reaching him, while the number and the words give one of them.
  EXPECT_NE(run.out.find("  6   34     both      2   31  Pryor, Isaac: father's father's father's mother's\n" + under +
                         "father\n"),
            std::string::npos)
      << "an end reached along two lines";
  // No. 61 is 111101 in binary, which reads mother, mother, mother, father, mother. The expected
  // text is UTF-8, so the Å takes two bytes here but one column in the table.
  EXPECT_NE(run.out.find("  6   61     both      1   38  \u00c5berg, Karin: mother's mother's mother's father's\n" +
                         under + "mother\n"),
            std::string::npos)
      << "code page 437 as UTF-8";
  // No. 256 is a 1 followed by eight zeros: eight fathers in a row, in generation 9. The words in
  // the middle give way to an ellipsis, and the number of steps is added so that the length of the
  // line is still told.
  EXPECT_NE(run.out.find("  9  256     both      2   23  Thornby, John: father's father's father's \u2026\n" + under +
                         "father's father (8 steps)\n"),
            std::string::npos)
      << "a long line shortened";
  // The sentence that begins this way is written when a list has been cut, so its absence shows
  // that nothing was left off.
  EXPECT_EQ(run.out.find("The first "), std::string::npos) << "every end";
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "no colour when the output is no terminal";

  const Outcome first = Count(kSample + " 1 --ends 3 2");  // the number after --ends is its N, then a RIN
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("(RIN 2)"), std::string::npos);
  // No. 18 is the third end, after 5 and 7, and so the last that a limit of 3 lets through. The
  // check after it makes sure that the fourth, No. 19, is gone.
  EXPECT_NE(first.out.find("  5   18     both      1   25  Farrow, George"), std::string::npos);
  EXPECT_EQ(first.out.find("  5   19     both"), std::string::npos);
  // The closing line gives the full number of ends as well as the limit, so a reader can tell how
  // much was held back.
  EXPECT_NE(first.out.find("The first 3 of 18.\n"), std::string::npos) << first.out;

  const Outcome json = Count(kSample + " 1 --format json --repeated 1 --ends");
  ASSERT_EQ(json.status, 0) << json.err;
  // In the JSON the slots and the ahnentafel numbers are strings, while RINs and generations are
  // plain numbers. The former can double with every generation and soon pass what a reader that
  // stores numbers as doubles can hold exactly.
  EXPECT_NE(json.out.find("{\"rin\": 15, \"name\": \"Thornby, Josiah\", \"slots\": \"2\", \"generations\": [5], "
                          "\"numbers\": [{\"number\": \"16\", \"line\": \"father's father's father's father\"}, "
                          "{\"number\": \"26\", \"line\": \"mother's father's mother's father\"}]}"),
            std::string::npos)
      << json.out;
  // The same end as in the text list: No. 7, or 111 in binary, is the mother's mother. Only her
  // father is unrecorded, so unknown says father and not both.
  EXPECT_NE(json.out.find("{\"rin\": 9, \"name\": \"Lindqvist, Ingrid M\u00e4rta\", \"generation\": 3, \"ahnentafel\": "
                          "{\"number\": \"7\", \"line\": \"mother's mother\"}, \"unknown\": \"father\", \"lines\": \"1\"}"),
            std::string::npos);
  EXPECT_NE(json.out.find("\"deepest_generation\": 9"), std::string::npos);
}

// Ada's parents Bert and Cora are first cousins: their fathers Dan and
// Fred are the sons of Hugh and Iris.
std::string CousinsDatabase(const fs::path& folder) {
  // The pedigree is built in memory and then written out, so the expected figures of several tests
  // can be checked by hand against the nine people below.
  dbwriter::DatabaseSpec db;
  // The member parents is the number of the marriage a person was born to, 0 for none. Dan and
  // Fred both carry 4, and that is what makes them brothers.
  const struct {
    std::int32_t rin;
    const char* given;
    char sex;
    std::int16_t parents;
  } people[] = {{1, "Ada", 'F', 1},  {2, "Bert", 'M', 2}, {3, "Cora", 'F', 3}, {4, "Dan", 'M', 4}, {5, "Edna", 'F', 0},
                {6, "Fred", 'M', 4}, {7, "Gwen", 'F', 0}, {8, "Hugh", 'M', 0}, {9, "Iris", 'F', 0}};
  for (const auto& p : people) {
    dbwriter::IndividualSpec person;
    person.rin = p.rin;
    person.surname = "KIN";
    person.given1 = p.given;
    person.sex = p.sex;
    person.parentMarriage = p.parents;
    db.individuals.push_back(person);
  }
  // Each entry is the marriage number, the husband and the wife. Marriage 1 joins Bert (2) and
  // Cora (3) and is the one Ada names as her parents. These numbers must stay in step with the
  // parents column of the table above.
  db.marriages = {{1, 2, 3}, {2, 4, 5}, {3, 6, 7}, {4, 8, 9}};
  const std::string path = folder / "cousins";
  // The folder has to exist before the writer is given its path.
  fs::create_directory(path);
  std::string error;
  // This is an EXPECT because a fatal ASSERT can be used only in a function returning void, and
  // this one returns the path. After a failed write the caller goes on and fails at its own
  // checks.
  EXPECT_TRUE(dbwriter::WriteDatabase(db, path, error)) << error;
  return path;
}

TEST_F(KinreachCountTest, RelationOfTheParentsWithTheInbreedingCoefficient) {
  const std::string db = CousinsDatabase(folder_.Path());
  const Outcome run = Count(db + " 1 --relation");
  ASSERT_EQ(run.status, 0) << run.err;
  // Hugh is in generation 4 on both sides: Ada 1, Bert 2, Dan 3, Hugh 4. Bert and Cora are each 2
  // steps below him and Iris, so F = 2 x (1/2)^(2+2+1) = 1/16.
  EXPECT_NE(run.out.find("\nHow the parents are related: they are first cousins.\n"
                         "  Father  KIN, Bert (RIN 2)\n"
                         "  Mother  KIN, Cora (RIN 3)\n"
                         "Nearest common ancestors, by generation through the father and the mother:\n"
                         "RIN  Gen father  Gen mother  Name\n"
                         "  8           4           4  KIN, Hugh\n"
                         "  9           4           4  KIN, Iris\n"
                         "2 common ancestors in all, the nearest and those above them.\n"
                         "Inbreeding coefficient F = 1/16 = 0.0625.\n"),
            std::string::npos)
      << run.out;
  // One run covers two different ways to reach zero. Bert has both parents recorded but they share
  // nobody, whereas Edna has no parents at all, and each case gets its own sentence.
  const Outcome unrelated = Count(db + " 2 5 --relation");
  EXPECT_NE(unrelated.out.find("How the parents are related: no ancestor recorded is shared.\n"
                               "  Father  KIN, Dan (RIN 4)\n"
                               "  Mother  KIN, Edna (RIN 5)\n"
                               "Inbreeding coefficient F = 0.\n"),
            std::string::npos)
      << unrelated.out;
  EXPECT_NE(unrelated.out.find("How the parents are related: no parent is recorded.\nInbreeding coefficient F = 0.\n"),
            std::string::npos);
}

TEST_F(KinreachCountTest, TwoIndividualsComparedWithTheirRelationshipInWords) {
  const std::string db = CousinsDatabase(folder_.Path());
  // The order of the starts matters: Dan is given first, so he is the first of the two in the
  // heading, in the columns and in the words uncle and niece.
  const Outcome run = Count(db + " 4 3 --common");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Ancestry of KIN, Dan (RIN 4)"), std::string::npos) << "each individual's own figures";
  // Generations are counted from each of the two separately, starting at 1 with the person. Hugh
  // is 1 step above Dan and 2 above Cora, so the columns show 2 and 3, and the kinship is 2 x
  // (1/2)^(1+2+1) = 1/8.
  EXPECT_NE(run.out.find("\nHow the two are related: they are uncle and niece.\n"
                         "  First   KIN, Dan (RIN 4)\n"
                         "  Second  KIN, Cora (RIN 3)\n"
                         "Nearest common ancestors, by generation above each (RIN 4 and RIN 3 are 1):\n"
                         "RIN  Gen 4  Gen 3  Name\n"
                         "  8      2      3  KIN, Hugh\n"
                         "  9      2      3  KIN, Iris\n"
                         "2 common ancestors in all, the nearest and those above them.\n"
                         "Kinship coefficient 1/8 = 0.125.\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(Count(db + " 2 3 --common").out.find("related: they are first cousins.\n"), std::string::npos);
  // Fred is Ada's mother's father and also the brother of her father's father, so two descriptions
  // would fit. The expected words name the direct line.
  EXPECT_NE(Count(db + " 1 6 --common").out.find("related: they are granddaughter and grandfather.\n"),
            std::string::npos);
  // Neither woman has a parent recorded. The run still succeeds, names both and states a kinship
  // of 0.
  EXPECT_NE(Count(db + " 5 7 --common").out.find("How the two are related: no ancestor recorded is shared.\n"
                                                 "  First   KIN, Edna (RIN 5)\n"
                                                 "  Second  KIN, Gwen (RIN 7)\n"
                                                 "Kinship coefficient 0.\n"),
            std::string::npos);
}

TEST_F(KinreachCountTest, SidesOfTheFamilyByQuarter) {
  const std::string db = CousinsDatabase(folder_.Path());
  const Outcome run = Count(db + " 1 --sides");
  ASSERT_EQ(run.status, 0) << run.err;
  // Completeness adds up slots over possible for the generations above the head of the side. Bert
  // has 2 of 2 parents and 2 of 4 grandparents, so 1 + 0.5 = 1.5, and Dan has 2 of 2, so 1. Implex
  // is 0% on every side although Hugh and Iris stand twice, because their second appearance is in
  // the other half of the family.
  EXPECT_NE(run.out.find("\nEach side of the family by the start's generations, as slots/distinct/missing:\n"
                         "Gen  Father's father  Father's mother  Mother's father  Mother's mother\n"
                         "  3            1/1/0            1/1/0            1/1/0            1/1/0\n"
                         "  4            2/2/0            0/0/2            2/2/0            0/0/2\n"
                         "\n"
                         "RIN  Completeness  Implex  Deepest  Side\n"
                         "  2        1.5000      0%        4  Father's side: KIN, Bert\n"
                         "  3        1.5000      0%        4  Mother's side: KIN, Cora\n"
                         "  4        1.0000      0%        4  Father's father: KIN, Dan\n"
                         "  5        0.0000      0%        3  Father's mother: KIN, Edna\n"
                         "  6        1.0000      0%        4  Mother's father: KIN, Fred\n"
                         "  7        0.0000      0%        3  Mother's mother: KIN, Gwen\n"),
            std::string::npos)
      << run.out;
}

// Schema 1 is the document the first scripts read, byte for byte; schema 2
// holds each of its members in place and adds to them.
TEST_F(KinreachCountTest, JsonSchemaOneAsScriptsFirstReadIt) {
  // The expected document is a stored file, so any change to the schema 1 output, even in spacing,
  // fails here.
  const std::string golden = ReadBytes(KINREACH_COUNT_DATA "/count_schema1_sample.json");
  const Outcome one = Count(kSample + " 1 3 --format json --schema 1 --repeated 2 --ends 3");
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, golden);
  // The same request without --schema gets schema 2, which the replacement further down relies on.
  const Outcome two = Count(kSample + " 1 3 --format json --repeated 2 --ends 3");
  ASSERT_EQ(two.status, 0) << two.err;
  std::string why;
  EXPECT_TRUE(test_support::IsStrictJson(two.out, why)) << why;
  // The total is 18 although --ends 3 lists three. Schema 2 carries the total as a member of its
  // own, where the text output says it in its closing line.
  EXPECT_NE(two.out.find(",\n      \"ends_in_all\": 18\n    }"), std::string::npos) << two.out;
  // Generation 5 of RIN 1: 8 distinct and 2 repeats in the 10 slots offered.
  EXPECT_NE(two.out.find("\"empty_earlier\": \"6\", \"offered\": \"10\", \"distinct_share\": 0.8, "
                         "\"repeat_share\": 0.2, \"missing_share\": 0}"),
            std::string::npos)
      << two.out;
  // The schema 2 document is turned back into schema 1 by taking out what was added. Each pattern
  // includes the comma before the member, so that what remains has the punctuation of the stored
  // file. A new member in schema 2 needs a removal here too.
  std::string asSchema1 = std::regex_replace(
      std::regex_replace(two.out, std::regex("\"schema\": 2"), "\"schema\": 1"), std::regex(",\n *\"ends_in_all\": [0-9]+"), "");
  // The shares are at most 1, so an exponent in them could only be negative. That is why the
  // character class has e and a minus sign but no plus.
  asSchema1 = std::regex_replace(asSchema1, std::regex(", \"offered\": \"[0-9]+\", \"distinct_share\": [0-9.e-]+, "
                                                       "\"repeat_share\": [0-9.e-]+, \"missing_share\": [0-9.e-]+"), "");
  // Equality after the removals shows that schema 2 changed, moved or dropped nothing else.
  EXPECT_EQ(asSchema1, golden);
}

TEST_F(KinreachCountTest, JsonSchemaTwoHoldsTheRelationTheSidesAndTheComparison) {
  const std::string db = CousinsDatabase(folder_.Path());
  std::string why;
  // Ada has both parents and both sides, Edna has neither, so the two starts show the filled and
  // the empty form of the same members in one document.
  const Outcome run = Count(db + " 1 5 --format json --relation --sides");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(test_support::IsStrictJson(run.out, why)) << why;
  // The nesting and indentation are compared along with the values. The coefficient is given
  // twice, as an exact fraction in a string and as a plain decimal number.
  EXPECT_NE(run.out.find("      \"relation\": {\n"
                         "        \"parents_recorded\": 2,\n"
                         "        \"father\": {\"rin\": 2, \"name\": \"KIN, Bert\"},\n"
                         "        \"mother\": {\"rin\": 3, \"name\": \"KIN, Cora\"},\n"
                         "        \"relationship\": \"first cousins\",\n"
                         "        \"common_ancestors\": [\n"
                         "          {\"rin\": 8, \"name\": \"KIN, Hugh\", \"generation_father\": 4, \"generation_mother\": 4},\n"
                         "          {\"rin\": 9, \"name\": \"KIN, Iris\", \"generation_father\": 4, \"generation_mother\": 4}\n"
                         "        ],\n"
                         "        \"common_ancestors_in_all\": 2,\n"
                         "        \"inbreeding\": {\"fraction\": \"1/16\", \"decimal\": 0.0625}\n"
                         "      },\n"),
            std::string::npos)
      << run.out;
  // Edna is recorded but has nobody above her. Her side therefore has a generation 3 with one
  // slot, herself, and figures of 0 rather than null: there was something to measure and nothing
  // was found.
  EXPECT_NE(run.out.find("          \"side\": \"fathers_mother\",\n"
                         "          \"rin\": 5,\n"
                         "          \"name\": \"KIN, Edna\",\n"
                         "          \"head_generation\": 3,\n"
                         "          \"completeness\": 0,\n"
                         "          \"implex\": 0,\n"
                         "          \"deepest_generation\": 3,\n"
                         "          \"generations\": [\n"
                         "            {\"generation\": 3, \"possible\": \"1\", \"slots\": \"1\", \"distinct\": 1, \"missing\": \"0\"},\n"
                         "            {\"generation\": 4, \"possible\": \"2\", \"slots\": \"0\", \"distinct\": 0, \"missing\": \"2\"}\n"
                         "          ]\n"),
            std::string::npos)
      << run.out;
  // Edna (5) has no parent recorded, so no side.
  EXPECT_NE(run.out.find("        \"parents_recorded\": 0,\n"
                         "        \"father\": null,\n"
                         "        \"mother\": null,\n"
                         "        \"relationship\": null,\n"
                         "        \"common_ancestors\": [],\n"
                         "        \"common_ancestors_in_all\": 0,\n"
                         "        \"inbreeding\": {\"fraction\": \"0\", \"decimal\": 0}\n"),
            std::string::npos)
      << run.out;
  // Here the head of the side is missing, so its figures are null and its generations are an empty
  // list, though the side itself is still written with the generation in which its head would
  // stand.
  EXPECT_NE(run.out.find("          \"side\": \"mother\",\n"
                         "          \"rin\": null,\n"
                         "          \"name\": null,\n"
                         "          \"head_generation\": 2,\n"
                         "          \"completeness\": null,\n"
                         "          \"implex\": null,\n"
                         "          \"deepest_generation\": null,\n"
                         "          \"generations\": []\n"),
            std::string::npos)
      << run.out;

  // The starts come before the options here and the format last; the order of the options among
  // themselves does not matter.
  const Outcome pair = Count(db + " 4 3 --common --format json");
  ASSERT_EQ(pair.status, 0) << pair.err;
  EXPECT_TRUE(test_support::IsStrictJson(pair.out, why)) << why;
  // The comparison follows the closing bracket of the list of starts, so it belongs to the whole
  // document and not to either individual.
  EXPECT_NE(pair.out.find("  ],\n"
                          "  \"common\": {\n"
                          "    \"first\": {\"rin\": 4, \"name\": \"KIN, Dan\"},\n"
                          "    \"second\": {\"rin\": 3, \"name\": \"KIN, Cora\"},\n"
                          "    \"relationship\": \"uncle and niece\",\n"
                          "    \"common_ancestors\": [\n"
                          "      {\"rin\": 8, \"name\": \"KIN, Hugh\", \"generation_first\": 2, \"generation_second\": 3},\n"
                          "      {\"rin\": 9, \"name\": \"KIN, Iris\", \"generation_first\": 2, \"generation_second\": 3}\n"
                          "    ],\n"
                          "    \"common_ancestors_in_all\": 2,\n"
                          "    \"kinship\": {\"fraction\": \"1/8\", \"decimal\": 0.125}\n"
                          "  }\n"
                          "}\n"),
            std::string::npos)
      << pair.out;
  // Without a shared ancestor the members stay in place as null and an empty list, so a script can
  // read the same names in every document.
  const Outcome strangers = Count(db + " 5 7 --common --format json");
  EXPECT_TRUE(test_support::IsStrictJson(strangers.out, why)) << why;
  EXPECT_NE(strangers.out.find("    \"relationship\": null,\n    \"common_ancestors\": [],\n"), std::string::npos)
      << strangers.out;
}

// Each list is a table of its own, every row as wide as its header; the
// sides add up to the whole generations.
TEST_F(KinreachCountTest, CsvTablesHoldEachList) {
  // All the lists are asked for in each run and the option at the end picks the one that is
  // written. The runs then differ only in the table name.
  const std::string lists = " 1 3 --format csv --repeated 3 --ends --relation --sides --common --csv-table ";
  // The number beside each table is its count of columns. A column added to a table has to be
  // counted here.
  const struct {
    const char* table;
    std::size_t width;
  } tables[] = {{"generations", 14}, {"repeated", 7}, {"ends", 8}, {"relation", 11}, {"sides", 12}, {"common", 10}};
  std::map<std::string, std::vector<std::vector<std::string>>> read;
  for (const auto& t : tables) {
    const Outcome run = Count(kSample + lists + t.table);
    ASSERT_EQ(run.status, 0) << t.table << ": " << run.err;
    read[t.table] = CsvCells(run.out);
    // A table with only its header would pass the width check, so at least one row of data is
    // required as well.
    ASSERT_GT(read[t.table].size(), 1u) << t.table;
    for (const std::vector<std::string>& row : read[t.table]) EXPECT_EQ(row.size(), t.width) << t.table << ": " << run.out;
  }
  EXPECT_EQ(read["repeated"][1], (std::vector<std::string>{"1", "15", "Thornby, Josiah", "2", "5", "16",
                                                          "father's father's father's father"}));
  EXPECT_EQ(read["ends"][2], (std::vector<std::string>{"1", "9", "Lindqvist, Ingrid M\u00e4rta", "3", "7",
                                                      "mother's mother", "father", "1"}));
  // The row puts the start, the father and the mother first, then the relationship, the number of
  // common ancestors, the coefficient in both forms, and one nearest ancestor with the generation
  // on either side.
  EXPECT_EQ(read["relation"][1], (std::vector<std::string>{"1", "3", "4", "second cousins", "14", "1/64", "0.015625",
                                                          "15", "Thornby, Josiah", "5", "5"}));
  // One row of data, since the nearest common ancestor of a daughter and her father is the father
  // himself.
  EXPECT_EQ(read["common"].size(), 2u);
  // An unrelated parent would give 1/4. Her parents are related with kinship 1/64, half of which
  // comes to her through her mother, so the value is 1/4 + 1/128 = 33/128. Daniel counts as his
  // own generation 1 and as generation 2 of his daughter.
  EXPECT_EQ(read["common"][1], (std::vector<std::string>{"1", "3", "daughter and father", "21", "33/128", "0.2578125",
                                                        "3", "Thornby, Daniel Mark", "2", "1"}));
  // The slots of a generation: in the whole, and summed over the two
  // parents' sides and over the four quarters.
  std::map<std::pair<std::string, std::string>, long long> whole, parents, quarters;
  // The loop starts at 1 to pass over the header, whose cells are not numbers.
  for (std::size_t r = 1; r < read["generations"].size(); ++r) {
    const std::vector<std::string>& row = read["generations"][r];
    whole[{row[0], row[1]}] = std::stoll(row[3]);
  }
  for (std::size_t r = 1; r < read["sides"].size(); ++r) {
    const std::vector<std::string>& row = read["sides"][r];
    // The sides table holds two levels at once, the halves under father and mother and the
    // quarters under the other names. Adding them together would count each ancestor twice from
    // generation 3 on.
    const bool parent = row[1] == "father" || row[1] == "mother";
    (parent ? parents : quarters)[{row[0], row[7]}] += std::stoll(row[9]);
  }
  // The square brackets create a 0 for a key that is not there, so a generation missing from the
  // sides is reported as a wrong sum.
  for (const auto& [key, slots] : whole) {
    EXPECT_EQ(parents[key], slots) << "RIN " << key.first << " generation " << key.second;
    // Quarters begin with the grandparents, so there is nothing to compare in generation 2.
    if (std::stoi(key.second) >= 3) {
      EXPECT_EQ(quarters[key], slots) << "RIN " << key.first << " generation " << key.second;
    }
  }
  // The loop above has given parents every key of whole. Equal sizes now mean that the sides have
  // no start or generation that the whole table lacks.
  EXPECT_EQ(whole.size(), parents.size());
}

TEST_F(KinreachCountTest, GedcomFileStartsByIdAndReportsItsLosses) {
  // Bert and Cora are both children of family F2, so Ada's four grandparent places are held by two
  // people. The overlong surname is there to make the import report a loss.
  const std::string path = Gedcom(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME Ada /Child/\n1 FAMC @F1@\n"
      "0 @I2@ INDI\n1 NAME Bert /Father/\n1 FAMC @F2@\n"
      "0 @I3@ INDI\n1 NAME Cora /Mother/\n1 FAMC @F2@\n"
      "0 @I4@ INDI\n1 NAME Dan /Elder/\n"
      "0 @I5@ INDI\n1 NAME Eve /Averyveryverylongsurname/\n"
      "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
      "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I2@\n1 CHIL @I3@\n"
      "0 TRLR\n");
  const Outcome run = Count(path + " --id @I1@ --format csv");
  ASSERT_EQ(run.status, 0) << run.err;
  // The row of generation 3 has all 4 slots filled, by 2 distinct people with 2 repeats, which
  // gives the two shares of 0.5. The losses of the import must not turn up in this output.
  EXPECT_EQ(run.out,
            "rin,generation,possible,slots,percent,distinct,new,repeats,missing,empty_earlier,offered,distinct_share,"
            "repeat_share,missing_share\n"
            "1,2,2,2,100,2,2,0,0,0,2,1,0,0\n"
            "1,3,4,4,100,2,2,2,0,0,4,0.5,0.5,0\n");
  EXPECT_NE(run.err.find("kinreach-count: 1 name"), std::string::npos) << run.err;

  // The id is given without its @ signs here and still finds the individual; the output writes it
  // with them.
  const Outcome json = Count(path + " --id I2 --format json");
  EXPECT_NE(json.out.find("\"id\": \"@I2@\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"name\": \"Father, Bert\""), std::string::npos) << json.out;

  // The starts in the order given, RINs and ids mixed.
  const Outcome mixed = Count(path + " --id I2 1 --id=I3 --format=csv");
  ASSERT_EQ(mixed.status, 0) << mixed.err;
  std::vector<std::string> starts;
  for (const std::vector<std::string>& row : CsvCells(mixed.out)) {
    // A start has one row for each generation, so runs of equal first cells are reduced to one
    // entry. Sorting or a set would lose the order being tested. The first entry is the header
    // cell.
    if (starts.empty() || starts.back() != row[0]) starts.push_back(row[0]);
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"rin", "2", "1", "3"})) << mixed.out;

  const Outcome unknown = Count(path + " --id @I9@");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("@I9@"), std::string::npos) << unknown.err;

  // --quiet leaves out what the import lost, and only that.
  const Outcome quiet = Count(path + " --id @I1@ --format csv --quiet");
  EXPECT_EQ(quiet.status, 0);
  // Apart from the messages, the quiet run has to be identical to the earlier one.
  EXPECT_EQ(quiet.out, run.out);
  EXPECT_EQ(quiet.err, "");
  const Outcome quietUnknown = Count(path + " --id @I9@ --quiet");
  EXPECT_EQ(quietUnknown.status, 1);
  // The message is compared whole, so this also shows that the loss lines are gone while the error
  // stays.
  EXPECT_EQ(quietUnknown.err, "kinreach-count: no individual has the id @I9@\n");
}

// Ids that break the rule of the xref ids (@P1@ beside @X2@) leave the
// individuals numbered only by their places in the file: every format
// names them by id where a RIN would stand, and writes no such number.
TEST_F(KinreachCountTest, FileOrderNumbersAreNeverWrittenAsRins) {
  const std::string path = Gedcom(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @P1@ INDI\n1 NAME Anne /Child/\n1 FAMC @F1@\n"
      "0 @X2@ INDI\n1 NAME Paul /Father/\n1 SEX M\n1 FAMC @F2@\n"
      "0 @X3@ INDI\n1 NAME Marie /Mother/\n1 SEX F\n1 FAMC @F2@\n"
      "0 @X4@ INDI\n1 NAME Jean /Grand/\n1 SEX M\n"
      "0 @F1@ FAM\n1 HUSB @X2@\n1 WIFE @X3@\n1 CHIL @P1@\n"
      "0 @F2@ FAM\n1 HUSB @X4@\n1 CHIL @X2@\n1 CHIL @X3@\n"
      "0 TRLR\n");
  // Each case pairs a command line with pieces of text its output must hold, so that every format
  // and list is tried on the same family. Paul and Marie share only their father Jean, which makes
  // them half siblings with a kinship of (1/2)^3 = 1/8.
  const struct {
    std::string arguments;
    std::vector<std::string> shown;  // texts the output holds
  } cases[] = {
      {"--id @P1@ --ends --relation --sides --repeated 1",
       {"Ancestry of Child, Anne (@P1@)\n", "  ID  Slots  Generations  Name\n@X4@      2            3  Grand, Jean\n",
        "Gen  No.  Unknown  Lines    ID  Name: the line from the start\n",
        "  3    4     both      2  @X4@  Grand, Jean: father's father\n", "  Father  Father, Paul (@X2@)\n",
        "@X4@           3           3  Grand, Jean\n", "@X3@        0.5000      0%        3  Mother's side: Mother, Marie\n"}},
      {"--id @P1@ --id @X2@ --common",
       {"  Second  Father, Paul (@X2@)\n", "(@P1@ and @X2@ are 1):\n", "  ID  Gen @P1@  Gen @X2@  Name\n"}},
      {"--id @P1@ --format csv --csv-table ends --ends",
       {"rin,ancestor,name,generation,number,line,unknown,lines\n"
        "@P1@,@X2@,\"Father, Paul\",2,2,father,mother,1\n"
        "@P1@,@X3@,\"Mother, Marie\",2,3,mother,mother,1\n"
        "@P1@,@X4@,\"Grand, Jean\",3,4,father's father,both,2\n"}},
      {"--id @P1@ --format csv --csv-table relation --relation",
       {"\n@P1@,@X2@,@X3@,half siblings,1,1/8,0.125,@X4@,\"Grand, Jean\",3,3\n"}},
      {"--id @P1@ --id @X3@ --format csv --csv-table common --common",
       {"\n@P1@,@X3@,child and mother,2,5/16,0.3125,@X3@,\"Mother, Marie\",2,1\n"}},
      {"--id @P1@ --format json --ends --relation --sides --repeated 1",
       {"      \"rin\": null,\n      \"id\": \"@P1@\",\n",
        "{\"rin\": null, \"id\": \"@X4@\", \"name\": \"Grand, Jean\", \"slots\": \"2\"",
        "{\"rin\": null, \"id\": \"@X4@\", \"name\": \"Grand, Jean\", \"generation\": 3,",
        "\"father\": {\"rin\": null, \"id\": \"@X2@\", \"name\": \"Father, Paul\"}",
        "          \"rin\": null,\n          \"id\": \"@X3@\",\n          \"name\": \"Mother, Marie\",\n"}},
      {"--id @P1@ --id @X2@ --format json --common",
       {"\"second\": {\"rin\": null, \"id\": \"@X2@\", \"name\": \"Father, Paul\"}"}},
  };
  // One pattern for three ways in which a number could pass for a RIN: the word RIN in the text, a
  // number after the JSON member, and a csv row starting with digits and a comma. The csv header
  // is in lower case and so does not match.
  const std::regex numberAsRin("RIN|\"rin\": [0-9]|(^|\n)[0-9]+,");
  for (const auto& c : cases) {
    const Outcome run = Count(path + " " + c.arguments);
    ASSERT_EQ(run.status, 0) << c.arguments << ": " << run.err;
    for (const std::string& text : c.shown) EXPECT_NE(run.out.find(text), std::string::npos) << text << run.out;
    // The pieces of text above show that the id is written; this shows over the whole output that
    // no number is written beside it or elsewhere.
    EXPECT_FALSE(std::regex_search(run.out, numberAsRin)) << c.arguments << ":\n" << run.out;
  }
}

TEST_F(KinreachCountTest, LoopingAncestryIsRefusedWithItsChain) {
  // Ann's father Bob is the son of Ann: a database can hold that, while the
  // importer drops the family that closes such a loop.
  dbwriter::DatabaseSpec loop;
  // Each of the two takes the marriage with their own number as parents: Ann comes from marriage 1
  // and Bob from marriage 2.
  for (const auto& [rin, given] : {std::pair{1, "Ann"}, std::pair{2, "Bob"}}) {
    dbwriter::IndividualSpec person;
    person.rin = rin;
    person.surname = "Round";
    person.given1 = given;
    person.parentMarriage = static_cast<std::int16_t>(rin);
    loop.individuals.push_back(person);
  }
  // Marriage 1 has Bob as its husband and marriage 2 has Ann as its wife, with 0 for the partner
  // not recorded. Ann's father is then Bob and Bob's mother is Ann.
  loop.marriages = {{1, 2, 0}, {2, 0, 1}};
  const std::string path = folder_ / "loop";
  std::filesystem::create_directory(path);
  std::string error;
  ASSERT_TRUE(dbwriter::WriteDatabase(loop, path, error)) << error;
  const Outcome run = Count(path + " 1");
  EXPECT_EQ(run.status, 1);
  // The loop has to be found before anything is written, so that no half report is left on
  // standard output.
  EXPECT_EQ(run.out, "");
  // The chain can be told from either of its members and is the same loop, so both readings are
  // accepted.
  const bool oneWay = run.err.find("RIN 1 (Round, Ann) \u2192 RIN 2 (Round, Bob) \u2192 RIN 1") != std::string::npos;
  const bool otherWay = run.err.find("RIN 2 (Round, Bob) \u2192 RIN 1 (Round, Ann) \u2192 RIN 2") != std::string::npos;
  EXPECT_TRUE(oneWay || otherWay) << run.err;
}

// A count past 20 digits is short in every row, so the output grows with
// the generations: a chain of 30 000 generations, each row carrying its
// possible 2^(g-1) and its bar, is a few hundred bytes a row. --exact gives every digit.
TEST_F(KinreachCountTest, LongCountsAreShortUnlessExact) {
  // Each row of the chain has one person and one missing parent, so the rows differ mainly in the
  // size of the possible count.
  constexpr int kChain = 30000;
  const std::string chain = folder_ / "chain";
  std::filesystem::create_directory(chain);
  std::string error;
  ASSERT_TRUE(dbwriter::WriteDatabase(test_support::ChainPedigree(kChain), chain, error)) << error;
  const Outcome csv = Count(chain + " 1 --format csv");
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::vector<std::string>> rows = CsvCells(csv.out);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kChain) + 1);
  // A power of two is written as such, another long number in rounded form: the places lost
  // earlier are 2^30000 - 2, about 7.94 x 10^9030. One of the two slots offered is filled, hence
  // the two shares of 0.5, and the percentage is written as 0.
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"1", "30001", "2^30000", "1", "0", "1", "1", "0", "1", "7.94e9030", "2", "0.5", "0",
                                       "0.5"}));
  // Written out, 2^30000 has more than 9000 digits, so a bound on the bytes per row would fail at
  // once if long counts were spelled in full.
  EXPECT_LT(csv.out.size(), 60u * rows.size());
  const Outcome text = Count(chain + " 1");
  ASSERT_EQ(text.status, 0) << text.err;
  // The figures of 20-digit possibles pass 80 columns: the missing follow
  // the other figures, and the bars them, each on lines of their own.
  EXPECT_NE(text.out.find("\n30001               2^30000      1  1.26 \u00d7 10^-9029%         1    1        0\n"),
            std::string::npos);
  EXPECT_NE(text.out.find("\n  Gen  Missing\n    2        1\n"), std::string::npos);
  EXPECT_NE(text.out.find("\n30001  \u2588"), std::string::npos);
  EXPECT_LT(text.out.size(), 400u * rows.size());

  const std::string doubling = folder_ / "doubling";
  std::filesystem::create_directory(doubling);
  // This pedigree reaches 2^69 in a count, a number of 21 digits and so just past the limit at
  // which counts are shortened.
  ASSERT_TRUE(dbwriter::WriteDatabase(test_support::DoublingPedigree(70), doubling, error)) << error;
  const std::string twoTo69 = "590295810358705651712";
  for (const char* format : {"text", "csv", "json"}) {
    const Outcome shortRun = Count(doubling + " 1 --format " + format);
    const Outcome exactRun = Count(doubling + " 1 --exact --format " + format);
    // Both forms are checked in both runs, so neither may appear next to the other in any of the
    // three formats.
    EXPECT_EQ(shortRun.out.find(twoTo69), std::string::npos) << format;
    EXPECT_NE(shortRun.out.find("2^69"), std::string::npos) << format;
    EXPECT_NE(exactRun.out.find(twoTo69), std::string::npos) << format;
    EXPECT_EQ(exactRun.out.find("2^69"), std::string::npos) << format;
  }
}

// A ladder, whose generation g holds g individuals each standing in many
// generations, is counted with every generation's figures in a short row.
TEST_F(KinreachCountTest, LadderOfGenerationsSideBySideIsCountedInShortRows) {
  // The figures can be followed from one generation to the next even though the counts themselves
  // reach 2^1000.
  constexpr int kLadder = 2000;
  const std::string ladder = folder_ / "ladder";
  std::filesystem::create_directory(ladder);
  std::string error;
  ASSERT_TRUE(dbwriter::WriteDatabase(test_support::LadderPedigree(kLadder), ladder, error)) << error;
  const Outcome csv = Count(ladder + " 1 --format csv");
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::vector<std::string>> rows = CsvCells(csv.out);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLadder) + 1);
  const std::vector<std::string>& full = rows[1000];  // generation 1001, the last with every slot filled
  // The cells compared are the start, generation, possible, slots, percent, distinct and new. All
  // 2^1000 places are filled by just 1001 people, 2 of them not met in an earlier generation.
  EXPECT_EQ(std::vector<std::string>(full.begin(), full.begin() + 7),
            (std::vector<std::string>{"1", "1001", "2^1000", "2^1000", "100", "1001", "2"}));
  // By the last generation the ladder has nearly run out: 2 slots are filled and 7994 missing,
  // which together are twice the 3998 slots of the generation before.
  EXPECT_EQ(std::vector<std::string>(rows.back().begin(), rows.back().begin() + 9),
            (std::vector<std::string>{"1", "2001", "2^2000", "2", "0", "2", "0", "0", "7994"}));
  // A few dozen bytes a row, the shares (doubles of up to 17 digits) most of them.
  EXPECT_LT(csv.out.size(), 140u * rows.size());
}

TEST_F(KinreachCountTest, RefusalsNameWhatIsWrong) {
  struct Case {
    std::string arguments;
    std::string named;
  };
  // Each case has one thing wrong. RIN 7 lies within the database but is deleted, while 0 and 39
  // lie outside it. In the fourth case a good RIN comes first, and 99999999999 is too large for 32
  // bits.
  const std::vector<Case> cases = {
      {kSample + " 7", "RIN 7 is a deleted individual"},
      {kSample + " 39", "RIN 39 is outside the database"},
      {kSample + " 0", "RIN 0 is outside the database"},
      {kSample + " 1 99999999999", "RIN 99999999999"},
      {folder_ / "nowhere", "nowhere"},
      {folder_ / "missing.ged" + " 1", "cannot read " + folder_ / "missing.ged"},
      {kSample + " --id @I1@", "needs a GEDCOM file"},
  };
  for (const Case& c : cases) {
    // The case that is only a path has no space in it and gets a start appended here. Without one,
    // the program would answer with its usage and status 2 instead of the refusal being tested.
    const Outcome run = Count(c.arguments + (c.arguments.find(' ') == std::string::npos ? " 1" : ""));
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
    // Nothing may be written even when an earlier start on the line was good, as in the case that
    // begins with RIN 1.
    EXPECT_EQ(run.out, "") << c.arguments;
  }
}

// A database file that cannot be read ends the program when it is first
// read, named by its path; a FIFO in its place is refused, not waited on.
TEST_F(KinreachCountTest, UnreadableDatabaseFileEndsTheProgramNamingIt) {
  // NAME2.DAT is left out of the copy on purpose, because the first case needs it to be missing.
  const fs::path copy = folder_.Path() / "broken";
  fs::create_directories(copy);
  fs::copy_file(kSample + "/INDIV2.DAT", copy / "indiv2.dat");  // found whatever its letter case
  fs::copy_file(kSample + "/MARR2.DAT", copy / "MARR2.DAT");
  const std::string names = (copy / "NAME2.DAT").string();
  struct Case {
    std::string reason;
    std::function<void()> makeNames;  // what NAME2.DAT is
  };
  // The cases run in this order and build on each other: the file is absent, then a folder is made
  // under its name, then that folder is removed to make room for the FIFO.
  const std::vector<Case> cases = {
      {"No such file or directory", [] {}},
      {"Is a directory", [&] { fs::create_directory(names); }},
      {"not a regular file",
       [&] {
         // The folder from the case before is empty, so a plain remove is enough; mkfifo would
         // fail while the name is taken.
         fs::remove(names);
         mkfifo(names.c_str(), 0600);
       }},
  };
  for (const Case& c : cases) {
    c.makeNames();
    const Outcome run = Count(copy.string() + " 1");
    EXPECT_EQ(run.status, 1) << c.reason;
    EXPECT_EQ(run.err, "kinreach-count: cannot read " + names + ": " + c.reason + "\n");
    EXPECT_EQ(run.out, "");
  }
  fs::remove(names);
  // With a proper names file back in place, the failure that follows can come only from
  // INDIV2.DAT.
  fs::copy_file(kSample + "/NAME2.DAT", names);
  // The lower-case file has to go, since the name is matched in any letter case and two files
  // would then answer to it.
  fs::remove(copy / "indiv2.dat");
  // Opening a FIFO for reading normally waits until somebody opens it for writing, and nobody does
  // here, so a program that simply opened it would hang.
  mkfifo((copy / "INDIV2.DAT").c_str(), 0600);
  const Outcome fifo = Count(copy.string() + " 1");
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.err, "kinreach-count: cannot read " + (copy / "INDIV2.DAT").string() + ": not a regular file\n");
}

// The chart and the page go to a temporary beside them, renamed over the
// old file once it is whole: one that cannot be written, for want of space
// or of its folder, leaves the old file and no temporary, and says why.
TEST_F(KinreachCountTest, ChartAndPageAreReplacedWholeOrNotAtAll) {
  struct Output {
    std::string option, name, opening;
  };
  // The third member is how a finished file of that kind begins, used to recognise it after the
  // successful write.
  const Output outputs[] = {{"--svg", "chart.svg", "<?xml "}, {"--html", "page.html", "<!DOCTYPE html>"}};
  for (const Output& output : outputs) {
    const std::string file = folder_ / ("charts/" + output.name);
    folder_.Write("charts/" + output.name, "an older file");
    // Read and write for the owner and read for the group differs from the usual default of a new
    // file, so the check at the end can tell whether the old permissions were carried over.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, mode);
    struct Case {
      std::string before;  // put before the command line: a limit on the file size
      std::string path;
      std::string reason;
    };
    // Going past a file size limit normally kills the process with SIGXFSZ. The trap ignores that
    // signal, and an ignored signal stays ignored through exec, so the write fails with an error
    // that the program can report. The limit of 2 blocks is below the size of either output.
    const std::vector<Case> cases = {
        {"trap '' XFSZ; ulimit -f 2; exec ", file, "File too large"},  // the chart is over 6 kB, the page 20 kB
        {"", folder_ / "charts", "Is a directory"},
        {"", folder_ / ("none/" + output.name), "No such file or directory"},
    };
    for (const Case& c : cases) {
      // The prefix is put before the program's path and not among its arguments, so it is run by
      // the shell that starts the program.
      const Outcome run =
          test_support::RunProgram(c.before + KINREACH_COUNT, kSample + " 1 " + output.option + " " + c.path, folder_);
      EXPECT_EQ(run.status, 1) << output.option << " " << c.reason;
      EXPECT_EQ(run.err, "kinreach-count: cannot write " + c.path + ": " + c.reason + "\n");
      EXPECT_EQ(run.out, "") << c.reason;
      EXPECT_EQ(ReadBytes(file), "an older file") << c.reason;
      // The set of names shows that no temporary was left behind, and that the old file is still
      // under its own name.
      EXPECT_EQ(folder_.Names("charts"), std::set<std::string>{output.name}) << c.reason;
    }
    const Outcome written = Count(kSample + " 1 " + output.option + " " + file);
    ASSERT_EQ(written.status, 0) << written.err;
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // file begins.
    EXPECT_EQ(ReadBytes(file).rfind(output.opening, 0), 0u) << output.option;
    EXPECT_EQ(folder_.Names("charts"), std::set<std::string>{output.name});
    EXPECT_EQ(fs::status(file).permissions(), mode);
    // The next pass expects to find its own file alone in the folder.
    fs::remove(file);
  }
}

// The page makes every list, and standard output still holds only those
// asked for, as long as asked.
TEST_F(KinreachCountTest, ThePageLeavesStandardOutputAsAsked) {
  const std::string page = folder_ / "page.html";
  // The command lines cover each format that has lists, with limits and without, and the
  // comparison of two. A list made in full for the page could otherwise show in the output as
  // extra rows or a longer list.
  for (const std::string_view words :
       {" 1", " 1 --format json --repeated 2", " 1 --ends 3 --format json --schema 1",
        " 1 --ends --format csv --csv-table ends", " 1 --repeated 1 --format csv --csv-table repeated",
        " 3 4 --common"}) {
    const Outcome alone = Count(kSample + std::string(words));
    const Outcome withPage = Count(kSample + std::string(words) + " --html " + page);
    ASSERT_EQ(withPage.status, 0) << words << withPage.err;
    // The run without the page is the expectation, so this test needs no text of its own when the
    // output changes.
    EXPECT_EQ(withPage.out, alone.out) << words;
  }
}

// The page shows every list asked for, so a csv run beside it needs no
// table named for them, and a report run takes them: each writes the
// generations.
TEST_F(KinreachCountTest, ListsGoToThePageBesideTheCsvOrReportGenerations) {
  const std::string page = folder_ / "page.html";
  for (const std::string_view format : {"csv", "report"}) {
    // The reference run asks for no lists at all. The second run does, and its output must be the
    // same.
    const Outcome generations = Count(kSample + " 1 --format " + std::string(format));
    // The page of the previous format is removed, so finding one afterwards shows that this run
    // wrote it.
    fs::remove(page);
    const Outcome withPage = Count(kSample + " 1 --ends --sides --relation --format " + std::string(format) +
                                   " --html " + page);
    ASSERT_EQ(withPage.status, 0) << format << withPage.err;
    EXPECT_EQ(withPage.out, generations.out) << format;
    EXPECT_TRUE(fs::exists(page)) << format;
  }
}

// A mistake is one line naming the option and its value, then the pointer
// to --help; a line without a database or a start gives the usage.
TEST_F(KinreachCountTest, WrongCommandLinesAreStatusTwo) {
  // Each entry is a command line and the complaint expected for it. Where a line has two mistakes,
  // as with --sides --ends in the csv format, the entry also fixes which of them is named.
  const std::vector<test_support::CommandLineMistake> mistakes = {
      {kSample + " 1 --format xml", "--format: xml is not one of text, csv, json, report"},
      {kSample + " 1 --format", "--format: needs a value"},
      {kSample + " 1 --repeated -1", "--repeated: -1 is not a whole number"},
      {kSample + " 1 --repeated=ten", "--repeated: ten is not a whole number"},
      {kSample + " 1 --svg", "--svg: needs a value"},
      {kSample + " 1 --html", "--html: needs a value"},
      {kSample + " 1 --id=", "--id: needs a value"},
      {kSample + " 1 --ends=yes", "--ends: yes is not a whole number from 1 up"},
      {kSample + " 1 --ends 0", "--ends: 0 is not a whole number from 1 up"},
      {kSample + " 1 --common", "--common: compares two individuals (given 1)"},
      {kSample + " 1 2 3 --common", "--common: compares two individuals (given 3)"},
      {kSample + " 1 --relation --format json --schema 1", "--relation: needs JSON schema 2"},
      {kSample + " 1 --sides --format report", "--sides: is not written in the report format"},
      {kSample + " 1 --repeated 3 --format report", "--repeated: is not written in the report format"},
      {kSample + " 1 --format report --ends", "--ends: is not written in the report format"},
      {kSample + " 1 2 --common --format report", "--common: is not written in the report format"},
      {kSample + " 1 --format json --schema 3", "--schema: 3 is not one of 1, 2"},
      {kSample + " 1 --schema 1", "--schema: needs --format json"},
      {kSample + " 1 --format csv --csv-table list", "--csv-table: list is not one of generations, repeated, ends, "
                                                     "relation, sides, common"},
      {kSample + " 1 --format json --csv-table ends --ends", "--csv-table: needs --format csv"},
      {kSample + " 1 --format csv --csv-table repeated", "--csv-table repeated: needs --repeated N"},
      {kSample + " 1 --format csv --csv-table sides --relation", "--csv-table sides: needs --sides"},
      // A list asked for in the csv format names its table, or it would
      // be left out without a word.
      {kSample + " 1 --repeated 2 --format csv", "--repeated: needs --csv-table repeated; the csv format writes one "
                                                 "table a run"},
      {kSample + " 1 --ends --format csv", "--ends: needs --csv-table ends; the csv format writes one table a run"},
      {kSample + " 1 --format csv --ends 3", "--ends: needs --csv-table ends; the csv format writes one table a run"},
      {kSample + " 1 --relation --format csv", "--relation: needs --csv-table relation; the csv format writes one "
                                               "table a run"},
      {kSample + " 1 --sides --format csv", "--sides: needs --csv-table sides; the csv format writes one table a run"},
      {kSample + " 1 3 --common --format csv", "--common: needs --csv-table common; the csv format writes one table "
                                               "a run"},
      {kSample + " 1 --sides --ends --format csv", "--ends: needs --csv-table ends; the csv format writes one table "
                                                   "a run"},
      {kSample + " 1 --colour", "--colour: unknown option"},
      {kSample + " 1 --form csv", "--form: unknown option"},
      {kSample + " one", "one is not a RIN"},
      {kSample + " 1 -- -2", "-2 is not a RIN"},
  };
  // The lambda lets the shared check run these lines through the fixture, with its scratch folder,
  // without knowing the fixture itself.
  test_support::ExpectMistakesRefused("kinreach-count", mistakes,
                                      [&](const std::string& arguments) { return Count(arguments); });
  // The text of --help, written to standard output with status 0, serves as the reference for the
  // usage cases that follow.
  const Outcome help = Count("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--format FORMAT"), std::string::npos);
  // The three lines are nothing at all, a database without a start, and a database with an option
  // but still no start. They get the same text on standard error with status 2.
  for (const std::string& arguments : {std::string(), kSample, kSample + " --ends"}) {
    const Outcome run = Count(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err, help.out) << arguments;
  }
  // A request for help is met even when the rest of the line is a complete, valid command.
  EXPECT_EQ(Count(kSample + " 1 --help").out, help.out);
  const Outcome version = Count("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kinreach-count ", 0), 0u);
}

// Short output may sit in a buffer until the program ends, so a failed write can first show in the
// final flush. The case of --help is here because it does no counting and could easily end with
// status 0 in spite of that.
TEST_F(KinreachCountTest, OutputThatCannotBeWrittenIsStatusOne) {
  for (const std::string& arguments : {kSample + " 1", kSample + " 1 --format report", std::string("--help")}) {
    const Outcome run = test_support::RunProgramOnFullDevice(KINREACH_COUNT, arguments, folder_);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.err, test_support::FullDeviceMessage("kinreach-count")) << arguments;
  }
}

}  // namespace
}  // namespace kinreach::programs
