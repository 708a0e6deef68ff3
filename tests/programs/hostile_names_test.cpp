// Names that hold markup, quotes, line ends, terminal escape sequences,
// every control code and letters beyond ASCII, through every output of
// kinreach-find and kinreach-count and the interactive report file: each
// shows the names as the screen does, none holds a control code (but its
// own line ends), and what a parser reads (JSON, CSV, the chart's XML)
// holds one row or one value per individual, as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ancestry/count_plan.h"
#include "ancestry/record_pedigree.h"
#include "dbwriter/database_writer.h"
#include "driver/database_failure.h"
#include "driver/generation_count.h"
#include "driver/report.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"
#include "tests/support/file_echo.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/list_folder.h"

namespace kinreach::programs {
namespace {

namespace fs = std::filesystem;

using Outcome = test_support::ProgramOutcome;
using test_support::ReadBytes;

// Every control code, 1 to 31 and 127, in two place levels of 16.
const std::string kControls1To16 = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10";
const std::string kControls17Up = "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F";

// RIN 1, whose parents are RIN 2 and RIN 3, all three with hostile names.
dbwriter::DatabaseSpec HostileDatabase() {
  dbwriter::IndividualSpec child;
  child.rin = 1;
  child.surname = "<b>&amp;\"'</b>";
  child.given1 = "\x1B]0;pwn\x07";
  child.given2 = "\x1B[2J\x1B[?1049h";
  child.given3 = "A\r\n999  FAKE";
  child.sex = 'F';
  child.birth = {"1850", kControls1To16 + "," + kControls17Up};
  child.death = {"1901", "Caf\x82 \xC9\xCD\xBB \xFF"};
  child.parentMarriage = 1;
  dbwriter::IndividualSpec father;
  father.rin = 2;
  father.surname = "Row,\"x\"\n2,Y";
  father.given1 = "\x08\x08\x7F";
  father.sex = 'M';
  dbwriter::IndividualSpec mother;
  mother.rin = 3;
  mother.surname = "]]></text>";
  mother.given1 = "\x0C\x0B";
  mother.sex = 'F';
  return {{child, father, mother}, {{1, 2, 3}}, std::nullopt};
}

// The names as the screen shows them, in UTF-8.
const std::string kChildName =
    "<b>&amp;\"'</b>, \u2190]0;pwn\u2022 \u2190[2J\u2190[?1049h A\u266A\u25D9999  FAKE";
const std::string kBirthPlace =
    "\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C\u25BA, "
    "\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC\u2302";
const std::string kDeathPlace = "Caf\u00E9 \u2554\u2550\u2557 \u00A0";
const std::string kFatherName = "Row,\"x\"\u25D92,Y, \u25D8\u25D8\u2302";
const std::string kMotherName = "]]></text>, \u2640\u2642";

// The first control code in `bytes` other than the line ends it may have
// (LF, or CR LF with `crLf`), as its offset; npos for none.
std::size_t FirstControl(const std::string& bytes, bool crLf) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto code = static_cast<unsigned char>(bytes[i]);
    if (code >= 0x20 && code != 0x7F) continue;
    if (code == '\n' && (!crLf || (i > 0 && bytes[i - 1] == '\r'))) continue;
    if (code == '\r' && crLf && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    return i;
  }
  return std::string::npos;
}

class HostileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Database());
    std::string error;
    ASSERT_TRUE(dbwriter::WriteDatabase(HostileDatabase(), Database(), error)) << error;
  }

  std::string Database() const { return folder_ / "db"; }

  // A program's standard output, which must end well and hold no control
  // code; kept in the scratch folder as `file` for a parser.
  std::string Output(const std::string& program, const std::string& arguments, const std::string& file,
                     bool crLf = false) {
    const Outcome run = test_support::RunProgram(program, Database() + " " + arguments, folder_);
    EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
    EXPECT_EQ(FirstControl(run.out, crLf), std::string::npos) << arguments << ": " << run.out;
    EXPECT_EQ(FirstControl(run.err, false), std::string::npos) << arguments << ": " << run.err;
    std::ofstream(folder_ / file, std::ios::binary) << run.out;
    return run.out;
  }

  // Runs a Python check on files of the scratch folder, beside the expected
  // names and places in expected.txt and places.txt, one a line; false when
  // Python is not there.
  bool Python(const std::string& script) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) return false;
    std::ofstream(folder_ / "check.py") << script;
    std::ofstream(folder_ / "expected.txt") << kChildName << "\n" << kFatherName << "\n" << kMotherName << "\n";
    std::ofstream(folder_ / "places.txt") << kBirthPlace << "\n" << kDeathPlace << "\n";
    const Outcome run = test_support::RunProgram("cd " + folder_.Path().string() + " && python3", "check.py", folder_);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return true;
  }

  // The report file the interactive count of RIN 1 writes.
  std::string InteractiveReport() {
    platform::MemoryBackend screen;
    platform::SetStartFolder(Database());
    paf::Database database("A:", driver::StopOnDatabaseFailure);
    paf::IndividualRecord record;
    paf::ReadIndividual(database, 1, record);
    driver::ReportEcho echo = test_support::FileEcho("A:REPORT.TXT");
    driver::WriteReportHeading(database, 1, record, echo);
    ancestry::RecordPedigree pedigree(database, paf::ReadHighestRin(database), 1);
    driver::CountGenerations(test_support::DatabaseListFolder(database), pedigree, ancestry::PlanCount(pedigree, 1), echo);
    return ReadBytes(folder_ / "db/REPORT.TXT");
  }

  test_support::ScratchFolder folder_;
};

// The characters of a UTF-8 text.
std::size_t Characters(const std::string& utf8) {
  std::size_t characters = 0;
  for (const char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

TEST_F(HostileNamesTest, KinreachFindShowsTheNamesAsTheScreenDoesInEachFormat) {
  const std::string text = Output(KINREACH_FIND, "--born 1850", "find.txt");
  EXPECT_EQ(text, "RIN  NAME" + std::string(Characters(kChildName) - 4, ' ') + "  BORN  BIRTH PLACE" +
                      std::string(Characters(kBirthPlace) - 11, ' ') + "  DIED  DEATH PLACE\n" + "  1  " +
                      kChildName + "  1850  " + kBirthPlace + "  1901  " + kDeathPlace + "\n");
  EXPECT_NE(Output(KINREACH_FIND, "--sex M", "father.txt").find("\n  2  " + kFatherName + "\n"), std::string::npos);
  Output(KINREACH_FIND, "--surname '*' --format csv", "find.csv");
  Output(KINREACH_FIND, "--surname '*' --format json", "find.json");
  const std::string check = R"py(
import csv, json
names = open("expected.txt", encoding="utf-8").read().split("\n")[:3]
birth, death = open("places.txt", encoding="utf-8").read().split("\n")[:2]
rows = list(csv.reader(open("find.csv", encoding="utf-8", newline="")))
assert [r[1] for r in rows] == ["name"] + names, rows
assert rows[1][3] == birth and rows[1][5] == death, rows[1]
found = json.load(open("find.json", encoding="utf-8"))
assert [f["name"] for f in found] == names, found
assert found[0]["birthPlace"] == birth and found[0]["deathPlace"] == death, found[0]
)py";
  if (!Python(check)) GTEST_SKIP() << "python3 is not installed";
}

TEST_F(HostileNamesTest, KinreachCountShowsTheNamesAsTheScreenDoesInEachFormatAndTheChart) {
  const std::string text = Output(KINREACH_COUNT, "1 --ends", "count.txt");
  EXPECT_EQ(text.rfind("Ancestry of " + kChildName + " (RIN 1)\n", 0), 0u) << text;
  EXPECT_NE(text.find("  2    2     both      1    2  " + kFatherName + ": father\n  2    3     both      1    3  " +
                      kMotherName + ": mother\n"),
            std::string::npos)
      << text;
  Output(KINREACH_COUNT, "1 --format csv", "count.csv");
  Output(KINREACH_COUNT, "1 --ends --format json --svg " + (folder_ / "chart.svg"), "count.json");
  Output(KINREACH_COUNT, "1 --ends --format csv --csv-table ends", "ends.csv");
  Output(KINREACH_COUNT, "1 --relation --sides --format json", "lists.json");
  const std::string report = Output(KINREACH_COUNT, "1 --format report", "count-report.txt", true);
  EXPECT_NE(report.find(kChildName), std::string::npos) << report;
  EXPECT_EQ(report, InteractiveReport());
  const std::string svg = ReadBytes(folder_ / "chart.svg");
  EXPECT_EQ(FirstControl(svg, false), std::string::npos) << svg;

  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("xmllint --noout " + (folder_ / "chart.svg")).c_str()), 0);
  }
  const std::string check = R"py(
import csv, json
import xml.etree.ElementTree as ET
names = open("expected.txt", encoding="utf-8").read().split("\n")[:3]
rows = list(csv.reader(open("count.csv", encoding="utf-8", newline="")))
assert [r[:2] for r in rows] == [["rin", "generation"], ["1", "2"]], rows
person = json.load(open("count.json", encoding="utf-8"))["people"][0]
assert person["name"] == names[0], person
assert [e["name"] for e in person["ends"]] == names[1:], person
ends = list(csv.reader(open("ends.csv", encoding="utf-8", newline="")))
assert [r[2] for r in ends] == ["name"] + names[1:], ends
lists = json.load(open("lists.json", encoding="utf-8"))["people"][0]
relation = lists["relation"]
assert [relation["father"]["name"], relation["mother"]["name"]] == names[1:], relation
assert [s["name"] for s in lists["sides"]] == names[1:] + [None] * 4, lists["sides"]
title = [t.text for t in ET.parse("chart.svg").getroot().iter("{http://www.w3.org/2000/svg}text")
         if t.get("class") == "title"]
assert title == ["Ancestry of " + names[0] + " (RIN 1)"], title
)py";
  if (!Python(check)) GTEST_SKIP() << "python3 is not installed";
}

}  // namespace
}  // namespace kinreach::programs
