// The generation count and its report over small databases with known
// answers: the report file byte for byte, the printer's lines, the list
// files while the final key waits, and what damaged data gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ancestry/ancestry_loop.h"
#include "ancestry/count_plan.h"
#include "ancestry/record_pedigree.h"
#include "dbwriter/database_writer.h"
#include "driver/database_failure.h"
#include "driver/disk_space.h"
#include "driver/generation_count.h"
#include "driver/report.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "platform/text_blanks.h"
#include "tests/support/file_echo.h"
#include "ui/screen_text.h"
#include "tests/support/pedigrees.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/list_folder.h"

namespace kinreach::driver {
namespace {

using test_support::FileEcho;
using ancestry::CountPlan;
using ancestry::RecordPedigree;
using ancestry::SlotCount;
using test_support::ReadBytes;
using dbwriter::DatabaseSpec;
using dbwriter::IndividualSpec;
using dbwriter::MarriageSpec;

dbwriter::IndividualSpec Person(std::int32_t rin, std::int16_t parentMarriage, char sex = 'M') {
  dbwriter::IndividualSpec person;
  person.rin = rin;
  person.surname = "PERSON" + std::to_string(rin);
  person.given1 = "Given";
  person.sex = sex;
  person.parentMarriage = parentMarriage;
  return person;
}

// RIN 1 has parents 2 and 3; 2's parents are 4 and 5 (5 deleted, yet with
// a parents' marriage); 3 has the one parent 6; 4 and 6 are children of
// 8 and 9, who thus stand twice in generation 4; 8's parents' marriage
// holds partners outside the RINs in use.
dbwriter::DatabaseSpec Family() {
  dbwriter::DatabaseSpec db;
  dbwriter::IndividualSpec start = Person(1, 1);
  start.surname = "SMITH";
  start.given1 = "John";
  start.given2 = "Henry";
  db.individuals = {start,       Person(2, 2), Person(3, 3), Person(4, 4), Person(5, 5, 'D'),
                    Person(6, 4), Person(7, 0), Person(8, 6), Person(9, 0)};
  db.marriages = {{1, 2, 3}, {2, 4, 5}, {3, 6, 0}, {4, 8, 9}, {5, 7, 7}, {6, -5, 999}};
  return db;
}

const std::vector<std::string> kFamilyReport = {
    std::string(28, ' ') + "SMITH, John Henry RIN: 1",
    "   Generation #  2 has      2 for 100.000000 percent out of             2",
    "   Generation #  3 has      3 for  75.000000 percent out of             4",
    "   Generation #  4 has      4 for  50.000000 percent out of             8",
    "",
    "                   Generation # 4 is the last generation.",
    "                   There are no entries in generation # 5 ",
};

std::string Padded(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class CountTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetStartFolder(folder.Path().string()); }

  void Write(const dbwriter::DatabaseSpec& db) {
    std::string error;
    ASSERT_TRUE(dbwriter::WriteDatabase(db, folder.Path().string(), error)) << error;
  }

  // Runs the heading, the count for `rin` and its final prompt as the
  // driver does, the user pressing Enter at the end.
  void Report(paf::Rin rin, ReportEcho echo) {
    paf::IndividualRecord record;
    paf::ReadIndividual(database_, rin, record);
    platform::SetColours(7, 1);
    platform::ClearScreen();
    WriteReportHeading(database_, rin, record, echo);
    const paf::Rin highestRin = paf::ReadHighestRin(database_);
    RecordPedigree pedigree(database_, highestRin, rin);
    plan = ancestry::PlanCount(pedigree, rin);
    plan.showsProgress = showProgress;
    const test_support::DatabaseListFolder listFolder(database_);
    const CountOutcome outcome = CountGenerations(listFolder, pedigree, plan, echo);
    WaitAtReportEnd(outcome.end, outcome.failure);
  }

  // Enter once the final prompt stands; keys ahead of it count as typed
  // during the count and are thrown away.
  void EnterAtFinalPrompt() {
    screen.Idle();
    screen.Key(13);
  }

  // At the final prompt: the lines and the bytes of each list file on disk.
  void ExpectListFilesAsPlanned() {
    screen.Call([this] {
      SlotCount bytes;
      for (std::size_t n = 1; n <= plan.listLines.size() + 1; ++n) {
        const std::string list = ReadBytes(folder / ListFileName(static_cast<int>(n)));
        const SlotCount lines(static_cast<std::uint64_t>(std::count(list.begin(), list.end(), '\n')));
        EXPECT_EQ(lines, n <= plan.listLines.size() ? plan.listLines[n - 1] : SlotCount()) << "list file " << n;
        EXPECT_EQ(SlotCount(list.size()), n <= plan.listLines.size() ? plan.listFileBytes[n - 1] : SlotCount())
            << "list file " << n;
        bytes += list.size();
      }
      EXPECT_EQ(bytes, plan.listBytes);
    });
  }

  static constexpr std::string_view kDirectory = "A:";
  CountPlan plan;
  bool showProgress = false;
  test_support::ScratchFolder folder;
  platform::MemoryBackend screen;
  paf::Database database_{std::string(kDirectory), driver::StopOnDatabaseFailure};
};

TEST_F(CountTest, ReportFileHoldsHeadingGenerationsAndClosingLines) {
  Write(Family());
  screen.Call([&] { EXPECT_EQ(ReadBytes(folder / "REPORT.TXT"), CrLfLines(kFamilyReport)); });
  screen.Key(13);
  Report(1, FileEcho("A:REPORT.TXT"));
  EXPECT_EQ(ReadBytes(folder / "REPORT.TXT"), CrLfLines(kFamilyReport));
  EXPECT_TRUE(screen.PrintedLines().empty());

  // The screen: the heading centred one column further left, in the
  // message colours; the lines below; the prompt after an empty line.
  EXPECT_EQ(screen.ShownRow(1).substr(27, 24), "SMITH, John Henry RIN: 1");
  EXPECT_EQ(platform::CellAt(platform::ShownPage(), 1, 28).attribute, platform::MakeAttribute(14, 4));
  EXPECT_EQ(screen.ShownRow(2).substr(0, kFamilyReport[1].size()), kFamilyReport[1]);
  EXPECT_EQ(platform::CellAt(platform::ShownPage(), 2, 4).attribute, platform::MakeAttribute(7, 1));
  EXPECT_EQ(screen.ShownRow(7).substr(0, kFamilyReport[6].size() + 1), kFamilyReport[6] + " ");
  EXPECT_EQ(screen.ShownRow(9).substr(0, 12), "Hit <Enter> ");
}

// A count run with no user: the script holds no key, so a wait would throw.
// The report stands on the screen and in the closed file without the final
// prompt, which is the caller's, and the list files stay until the outcome
// goes.
TEST_F(CountTest, ACountWaitsForNoKeyAndLeavesItsListFilesToItsCaller) {
  Write(Family());
  paf::IndividualRecord record;
  paf::ReadIndividual(database_, 1, record);
  ReportEcho echo = FileEcho("A:REPORT.TXT");
  WriteReportHeading(database_, 1, record, echo);
  const std::set<std::string> database = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT", "REPORT.TXT"};
  {
    RecordPedigree pedigree(database_, 9, 1);
    const test_support::DatabaseListFolder listFolder(database_);
    const CountOutcome outcome = CountGenerations(listFolder, pedigree, ancestry::PlanCount(pedigree, 1), echo);
    EXPECT_EQ(outcome.end, ReportEnd::Counted);
    EXPECT_EQ(ReadBytes(folder / "REPORT.TXT"), CrLfLines(kFamilyReport));
    EXPECT_EQ(screen.ShownRow(1).substr(27, 24), "SMITH, John Henry RIN: 1");
    for (int row = 2; row <= static_cast<int>(kFamilyReport.size()); ++row) {
      const std::string& line = kFamilyReport[static_cast<std::size_t>(row - 1)];
      EXPECT_EQ(screen.ShownRow(row).substr(0, line.size()), line) << "row " << row;
    }
    EXPECT_EQ(screen.ShownRow(9), std::string(platform::kScreenColumns, ' '));
    std::set<std::string> held = database;
    held.insert({"KR01.LST", "KR02.LST", "KR03.LST", "KR04.LST", ".kinreach.lock"});
    EXPECT_EQ(folder.Names(), held);
  }
  EXPECT_EQ(folder.Names(), database);
}

TEST_F(CountTest, ThePlanForeseesTheLinesAndBytesOfEveryListFile) {
  // The family, with RIN 9's parents 30000 and 12: RIN 8's partner 999 is
  // now a RIN in use, and a parent.
  dbwriter::DatabaseSpec chain = Family();
  chain.individuals[8].parentMarriage = 7;
  chain.individuals.push_back(Person(12, 0));
  chain.individuals.push_back(Person(30000, 0));
  chain.marriages.push_back({7, 30000, 12});
  Write(chain);
  ExpectListFilesAsPlanned();
  screen.Key(13);
  Report(1, ReportEcho());
  const std::vector<SlotCount> expected = {2, 3, 4, 6};
  EXPECT_EQ(plan.listLines, expected);
  EXPECT_EQ(plan.totalLines, 15u);
  RecordPedigree pedigree(database_, 30000, 1);
  EXPECT_FALSE(ancestry::PlanCount(pedigree, 1).showsProgress);
}

TEST_F(CountTest, PrinterGetsTheSameLinesAsOneJob) {
  Write(Family());
  EnterAtFinalPrompt();
  Report(1, ReportEcho::ToPrinter());
  EXPECT_EQ(screen.PrintedLines(), kFamilyReport);
  EXPECT_EQ(screen.PrintJobsEnded(), 1);
}

TEST_F(CountTest, ListFilesStayUntilTheFinalKeyThenAllGo) {
  dbwriter::DatabaseSpec chain;  // RIN k has the one parent k + 1, up to RIN 12
  for (int rin = 1; rin <= 12; ++rin) chain.individuals.push_back(Person(rin, rin < 12 ? rin : 0));
  for (int m = 1; m < 12; ++m) chain.marriages.push_back({static_cast<std::int16_t>(m), m + 1, 0});
  Write(chain);
  folder.Write("kr05.lst", " 99 \r\n");  // left from an earlier count
  folder.Write("KR1.LST", "not ours");
  screen.Call([&] {
    EXPECT_EQ(ReadBytes(folder / "KR01.LST"), " 2 \r\n");
    EXPECT_EQ(ReadBytes(folder / "KR09.LST"), " 10 \r\n");
    EXPECT_EQ(ReadBytes(folder / "KR010.LST"), " 11 \r\n");
    EXPECT_EQ(ReadBytes(folder / "KR011.LST"), " 12 \r\n");
    EXPECT_EQ(ReadBytes(folder / "KR012.LST"), "");
  });
  screen.Key(13);
  Report(1, ReportEcho());
  std::set<std::string> expected = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT", "KR1.LST"};
  EXPECT_EQ(folder.Names(), expected);
  EXPECT_EQ(screen.ShownRow(12).substr(0, 73),
            "   Generation # 12 has      1 for   0.048828 percent out of          2048");
}

TEST_F(CountTest, NoCountableParentsGiveTheSingleLine) {
  Write(Family());
  EnterAtFinalPrompt();
  Report(8, FileEcho("A:REPORT.TXT"));
  EXPECT_EQ(ReadBytes(folder / "REPORT.TXT"),
            CrLfLines({std::string(30, ' ') + "PERSON8, Given RIN: 8", "There are no parents for RIN 8 "}));
  EXPECT_EQ(screen.ShownRow(2).substr(0, 44), "There are no parents for RIN 8   Hit <Enter>");
}

// No parent's RIN passes 32767, so the parents' table ends there; a
// starting individual beyond it is counted all the same.
TEST_F(CountTest, AStartPastTheRinsAParentCanHaveIsCounted) {
  dbwriter::DatabaseSpec db;
  db.individuals = {Person(2, 2), Person(3, 0), Person(4, 0), Person(5, 0), Person(40000, 1)};
  db.marriages = {{1, 2, 3}, {2, 4, 5}};
  Write(db);
  EnterAtFinalPrompt();
  Report(40000, FileEcho("A:REPORT.TXT"));
  EXPECT_EQ(plan.listLines, std::vector<SlotCount>({2, 2}));
  EXPECT_EQ(ReadBytes(folder / "REPORT.TXT"),
            CrLfLines({std::string(26, ' ') + "PERSON40000, Given RIN: 40000",
                       "   Generation #  2 has      2 for 100.000000 percent out of             2",
                       "   Generation #  3 has      2 for  50.000000 percent out of             4", "",
                       "                   Generation # 3 is the last generation.",
                       "                   There are no entries in generation # 4 "}));
}

TEST_F(CountTest, ShortFilesReadAsEmptyRecords) {
  // The header promises RIN 5, which the individual file does not reach;
  // RIN 3's parents' marriage lies beyond the marriage file.
  dbwriter::DatabaseSpec db;
  db.individuals = {Person(1, 1), Person(3, 40)};
  db.marriages = {{1, 3, 5}};
  db.highestRin = 5;
  Write(db);
  std::filesystem::resize_file(folder / "INDIV2.DAT", 4 * paf::kIndividualRecordSize);
  EnterAtFinalPrompt();
  Report(1, ReportEcho::ToPrinter());
  ASSERT_EQ(screen.PrintedLines().size(), 5u);
  EXPECT_EQ(screen.PrintedLines()[1], "   Generation #  2 has      2 for 100.000000 percent out of             2");
  EXPECT_EQ(screen.PrintedLines()[3], "                   Generation # 2 is the last generation.");
}

// A list file that cannot be made, written or read stops the count: the
// list files written are deleted (a folder in the way is not ours to
// delete), the report file holds the report as far as it got, and the
// failure stands below the last generation's line with a
// blank row between, the screen scrolled when the report has reached the
// message row.
struct ListFileFailure {
  const char* what;
  int failingList;  // list file n, which would hold generation n + 1
  bool fullDisk;    // written to /dev/full, which answers every write with "No space left on
                    // device" as a disk filled by another program would; else created over a folder
  int messageRow;
  std::string message;
};

class ListFileFailureTest : public CountTest, public ::testing::WithParamInterface<ListFileFailure> {};

TEST_P(ListFileFailureTest, StopsTheCountBelowItsLastLine) {
  const ListFileFailure& c = GetParam();
  if (c.fullDisk && !std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Write(test_support::ChainPedigree(30));
  const std::string failing = ListFileName(c.failingList);
  if (c.fullDisk) {
    std::filesystem::create_symlink("/dev/full", folder / failing);
  } else {
    folder.MakeFolder(failing);
  }
  screen.Call([&c, this] {
    EXPECT_EQ(screen.ShownRow(c.messageRow), Padded(c.message + "  Hit <Enter>", 80));
    EXPECT_EQ(platform::CellAt(platform::ShownPage(), c.messageRow, 1).attribute, platform::MakeAttribute(14, 4));
    // Generation n, the last one counted (or the heading), stands above the
    // blank row, unless the report left more room.
    const int lastLineRow = std::min(c.messageRow - 2, c.failingList);
    const std::string generation = std::to_string(c.failingList);
    const std::string lastLine =
        c.failingList == 1 ? "CHAIN, RIN: 1" : "   Generation #" + std::string(3 - generation.size(), ' ') + generation;
    EXPECT_NE(screen.ShownRow(lastLineRow).find(lastLine), std::string::npos) << screen.ShownRow(lastLineRow);
    for (int row = lastLineRow + 1; row < c.messageRow; ++row) {
      EXPECT_EQ(screen.ShownRow(row), std::string(80, ' ')) << "row " << row;
    }
    EXPECT_EQ(screen.ShownRow(25), std::string(80, ' '));
    for (int n = 1; n <= 30; ++n) {
      if (n != c.failingList) {
        EXPECT_FALSE(folder.Names().count(ListFileName(n))) << ListFileName(n);
      }
    }
  });
  screen.Key(13);
  Report(1, FileEcho("A:REPORT.TXT"));
  EXPECT_TRUE(screen.ScriptDone());
  const std::string report = ReadBytes(folder / "REPORT.TXT");
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), c.failingList);  // the heading, generations 2 to n
  EXPECT_EQ(report.find("last generation"), std::string::npos);
  EXPECT_EQ(c.fullDisk, std::filesystem::is_symlink(folder / ListFileName(c.failingList)));
  EXPECT_EQ(!c.fullDisk, std::filesystem::is_directory(folder / ListFileName(c.failingList)));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ListFileFailureTest,
    ::testing::Values(
        ListFileFailure{"TheFirst", 1, false, 23, "Cannot create KR01.LST: Is a directory."},
        ListFileFailure{"EarlyOnTheMessageRow", 3, false, 23, "Cannot create KR03.LST: Is a directory."},
        ListFileFailure{"ReportJustAboveTheMessageRow", 21, false, 23, "Cannot create KR021.LST: Is a directory."},
        ListFileFailure{"ReportReachingTheMessageRow", 22, false, 24, "Cannot create KR022.LST: Is a directory."},
        ListFileFailure{"ReportOnTheMessageRow", 23, false, 24, "Cannot create KR023.LST: Is a directory."},
        ListFileFailure{"ReportPastTheScreen", 27, false, 24, "Cannot create KR027.LST: Is a directory."},
        ListFileFailure{"FullDisk", 2, true, 23, "Cannot write KR02.LST: No space left on device."}),
    [](const ::testing::TestParamInfo<ListFileFailure>& param) { return std::string(param.param.what); });

// A report file on a full disk: the failure to write it stands after the
// closing lines, and the report's end is as ever.
TEST_F(CountTest, AReportFileThatCannotBeWrittenIsToldAfterTheLastLine) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Write(Family());
  std::filesystem::create_symlink("/dev/full", folder / "REPORT.TXT");
  EnterAtFinalPrompt();
  Report(1, FileEcho("A:REPORT.TXT"));
  EXPECT_EQ(screen.ShownRow(8), Padded("Cannot write A:REPORT.TXT: No space left on device.", 80));
  EXPECT_EQ(platform::CellAt(platform::ShownPage(), 8, 1).attribute, platform::MakeAttribute(14, 4));
  EXPECT_EQ(screen.ShownRow(7).substr(0, kFamilyReport[6].size()), kFamilyReport[6]);
  EXPECT_EQ(screen.ShownRow(10).substr(0, 12), "Hit <Enter> ");
  EXPECT_TRUE(screen.ScriptDone());
}

// A printer that cannot print says so where the report has got to, in the
// message colours, and the report goes on to the screen.
TEST_F(CountTest, PrinterFailureIsToldAndTheReportGoesOnToTheScreen) {
  Write(Family());
  screen.FailPrinter("lpr could not be started: No such file or directory");
  EnterAtFinalPrompt();
  Report(1, ReportEcho::ToPrinter());
  EXPECT_EQ(screen.ShownRow(2),
            Padded("Printer failure: lpr could not be started: No such file or directory.", 80));
  EXPECT_EQ(platform::CellAt(platform::ShownPage(), 2, 1).attribute, platform::MakeAttribute(14, 4));
  for (std::size_t line = 1; line < kFamilyReport.size(); ++line) {
    EXPECT_EQ(platform::TrimTrailingBlanks(screen.ShownRow(static_cast<int>(line) + 2), platform::kSpaceOnly),
              platform::TrimTrailingBlanks(kFamilyReport[line], platform::kSpaceOnly))
        << "line " << line;
  }
  EXPECT_EQ(platform::CellAt(platform::ShownPage(), 3, 4).attribute, platform::MakeAttribute(7, 1));
  EXPECT_EQ(screen.ShownRow(10).substr(0, 12), "Hit <Enter> ");
  EXPECT_TRUE(screen.PrintedLines().empty());
  EXPECT_TRUE(screen.ScriptDone());
}

TEST_F(CountTest, LoopsInTheAncestryAreFound) {
  const auto loop = [this](paf::Rin start) {
    RecordPedigree pedigree(database_, 9, start);
    return ancestry::AncestryLoop(pedigree, start);
  };
  using Chain = std::vector<ancestry::Individual>;
  dbwriter::DatabaseSpec db = Family();
  Write(db);
  EXPECT_EQ(loop(1), Chain());  // a pedigree collapse is no loop

  db.marriages[3] = {4, 8, 1};  // 1 becomes a parent of 4 and 6, its own ancestors
  Write(db);
  EXPECT_EQ(loop(1), Chain({1, 2, 4, 1}));

  db = Family();
  db.individuals[8].parentMarriage = 4;  // 9 a child of 8 and 9
  Write(db);
  EXPECT_EQ(loop(1), Chain({9, 9}));
  EXPECT_EQ(loop(3), Chain({9, 9}));
  EXPECT_EQ(loop(7), Chain());
}

TEST_F(CountTest, FortyDoublingGenerationsArePlannedExactlyWithoutWritingThem) {
  Write(test_support::DoublingPedigree(41));
  RecordPedigree pedigree(database_, 81, 1);
  const CountPlan forty = ancestry::PlanCount(pedigree, 1);
  ASSERT_EQ(forty.listLines.size(), 40u);
  SlotCount bytes;
  for (int n = 1; n <= 40; ++n) {
    EXPECT_EQ(forty.listLines[static_cast<std::size_t>(n - 1)], SlotCount::PowerOfTwo(n)) << "list file " << n;
    for (const int rin : {2 * n, 2 * n + 1}) {
      bytes += SlotCount::PowerOfTwo(n - 1) * static_cast<std::uint32_t>(std::to_string(rin).size() + 4);
    }
  }
  EXPECT_EQ(forty.totalLines, SlotCount::PowerOfTwo(41) - 2);
  EXPECT_EQ(forty.listBytes, bytes);
  EXPECT_TRUE(forty.showsProgress);
  EXPECT_EQ(DiskSizeText(forty.listBytes), "13 TB");
  EXPECT_FALSE(std::filesystem::exists(folder / "KR01.LST"));
}

// A count long enough to show its progress: each look at the clock finds
// 100 ms gone, so the progress shows at every check, every 4096 lines read.
class LongCountTest : public CountTest {
 protected:
  void SetUp() override {
    CountTest::SetUp();
    Write(test_support::DoublingPedigree(15));  // list file 14 holds 16 384 lines
  }
  // The whole report of RIN 1 to a file, without progress; its lines.
  std::vector<std::string> ReportWithoutProgress() {
    EnterAtFinalPrompt();
    Report(1, FileEcho("A:REPORT.TXT"));
    return Lines(ReadBytes(folder / "REPORT.TXT"));
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }
};

TEST_F(LongCountTest, ProgressStandsOnTheNextLinesRowAndLeavesTheReportAsItWas) {
  const std::vector<std::string> report = ReportWithoutProgress();
  const std::string screenWithout = platform::MemoryBackend::ShownScreen();
  ASSERT_EQ(report.size(), 18u);  // heading, generations 2 to 15, closing lines

  showProgress = true;
  screen.SetClockStep(100);
  // Each look for a key finds the progress on the cursor's row: as each
  // list file is begun, and every 4096 lines read.
  std::vector<std::string> shown;
  for (int look = 0; look < 40; ++look) {
    screen.Call([&shown] {
      const std::string row = platform::MemoryBackend::ShownRow(platform::CursorRow());
      if (row.rfind("Counting", 0) == 0) shown.emplace_back(platform::TrimTrailingBlanks(row, platform::kSpaceOnly));
    });
  }
  screen.Key(13);
  Report(1, FileEcho("A:REPORT.TXT"));
  // List file 12's 4096 lines read into list file 13, generation 14; half
  // of list file 13's 8192; list file 2 begun.
  for (const char* text : {"Counting generation # 14 ...  100 %", "Counting generation # 15 ...  50 %",
                           "Counting generation # 3 ...  0 %"}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
  }
  EXPECT_EQ(shown.size(), 14u + 7u);  // 14 list files begun, 7 times 4096 lines
  EXPECT_EQ(Lines(ReadBytes(folder / "REPORT.TXT")), report);
  EXPECT_EQ(platform::MemoryBackend::ShownScreen(), screenWithout);
  EXPECT_TRUE(screen.ScriptDone());
}

TEST_F(LongCountTest, EscAbandonsTheCountDeletingItsListFiles) {
  const std::vector<std::string> report = ReportWithoutProgress();
  showProgress = true;
  screen.SetClockStep(100);
  screen.Idle(12);                // the looks as list files 2 to 13 are begun
  screen.Key(platform::kKeyEsc);  // the look after 4096 lines read into list file 13
  screen.Idle();
  screen.Call([this] {
    EXPECT_EQ(platform::MemoryBackend::ShownRow(23).substr(0, 30), "Count abandoned.  Hit <Enter> ");
    EXPECT_EQ(platform::CellAt(platform::ShownPage(), 23, 1).attribute, platform::MakeAttribute(14, 4));
    EXPECT_EQ(folder.Names().count("KR01.LST"), 0u);
    EXPECT_EQ(folder.Names().count("KR013.LST"), 0u);
  });
  screen.Key(13);
  Report(1, FileEcho("A:REPORT.TXT"));
  // The report file as far as the count got: the heading and generations 2 to 13.
  EXPECT_EQ(Lines(ReadBytes(folder / "REPORT.TXT")), std::vector<std::string>(report.begin(), report.begin() + 13));
  EXPECT_TRUE(screen.ScriptDone());
}

TEST(DiskSizeTextTest, DecimalUnitsWithOneDecimalBelowTen) {
  const struct {
    SlotCount bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {999, "999 B"},
      {1000, "1.0 kB"},
      {1249, "1.2 kB"},
      {31'400'000'000, "31 GB"},
      {1'200'000'000'000, "1.2 TB"},
      {9'960'000'000'000, "10 TB"},
      {SlotCount::PowerOfTwo(64), "18 EB"},
      {SlotCount::PowerOfTwo(128) - 1, "340282367 QB"},
      {SlotCount::PowerOfTwo(128) + 1, "more than 340 undecillion bytes"},
      {SlotCount::PowerOfTwo(5000), "more than 340 undecillion bytes"},
  };
  for (const auto& c : cases) EXPECT_EQ(DiskSizeText(c.bytes), c.text) << c.text;
}

// A plan of `files` list files with lines, each of `bytes` bytes.
CountPlan PlanOfFiles(std::size_t files, const SlotCount& bytes) {
  CountPlan plan;
  plan.listLines.assign(files, SlotCount(1));
  plan.listFileBytes.assign(files, bytes);
  for (std::size_t n = 0; n < files; ++n) plan.listBytes += bytes;
  return plan;
}

// Each list file takes whole blocks and an inode, the empty last one too;
// every refusal fits its row with the prompt after it.
TEST(DiskRefusalTest, ListFilesTakeWholeBlocksAndInodes) {
  constexpr std::uint64_t kMegabytes8 = 8'000'000;
  const struct {
    const char* what;
    CountPlan plan;
    platform::DiskRoom room;
    const char* refusal;
  } cases[] = {
      {"5000 short files in 4 kB blocks", PlanOfFiles(5000, 12), {kMegabytes8, 4096, 1'000'000},
       "This count needs 20 MB of list files; the disk has 8.0 MB free."},
      {"the same in bytes", PlanOfFiles(5000, 12), {kMegabytes8, 1, 1'000'000}, ""},
      {"a file just over a block", PlanOfFiles(1, 4097), {8192, 4096, 10}, ""},
      {"a file just over two blocks", PlanOfFiles(1, 8193), {8192, 4096, 10},
       "This count needs 12 kB of list files; the disk has 8.2 kB free."},
      {"more files than free inodes", PlanOfFiles(5000, 12), {kMegabytes8 * 10, 4096, 5000},
       "This count needs 5001 list files; the disk has room for 5000 more."},
      {"as many as free inodes", PlanOfFiles(5000, 12), {kMegabytes8 * 10, 4096, 5001}, ""},
      {"no inode count", PlanOfFiles(5000, 12), {kMegabytes8 * 10, 4096, platform::kUncountedFiles}, ""},
      {"a figure too long for the row with the free space",
       PlanOfFiles(1, SlotCount::PowerOfTwo(128) - 1), {UINT64_MAX, 4096, 10},
       "This count needs 340282367 QB of list files."},
      {"past 2^128", PlanOfFiles(3, SlotCount::PowerOfTwo(5000)), {kMegabytes8, 4096, 10},
       "This count needs more than 340 undecillion bytes of list files."},
  };
  for (const auto& c : cases) {
    const std::string refusal = DiskRefusal(c.plan, c.room);
    EXPECT_EQ(refusal, c.refusal) << c.what;
    EXPECT_LE(ui::WithHitEnter(refusal).size(), static_cast<std::size_t>(platform::kScreenColumns)) << c.what;
  }
}

}  // namespace
}  // namespace kinreach::driver
