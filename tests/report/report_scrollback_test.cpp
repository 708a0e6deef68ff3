// The report read back while its final prompt waits, through the whole
// dialogue: a chain of 79 generations that scrolls far off the top of the
// screen, a short report that does not, and keys typed during the count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "driver/report_scrollback.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "tests/driver/dialogue_fixture.h"

namespace kinreach::driver::test {
namespace {

using platform::MemoryBackend;

constexpr std::string_view kHint = "PgUp/PgDn/Home/End: scroll the report";
constexpr int kHintColumn = 43;

// RIN k has the one parent k + 1, up to RIN 80: generations 2 to 80, each of
// one ancestor. From generation 68 on the possible number of ancestors needs
// 21 digits, so those lines are 81 characters long and take two rows.
dbwriter::DatabaseSpec Chain() {
  dbwriter::DatabaseSpec db;
  constexpr paf::Rin kOldest = 80;
  for (paf::Rin rin = 1; rin <= kOldest; ++rin) {
    dbwriter::IndividualSpec person;
    person.rin = rin;
    person.surname = "KIN";
    person.given1 = "Person" + std::to_string(rin);
    person.sex = 'M';
    person.parentMarriage = static_cast<std::int16_t>(rin < kOldest ? rin : 0);
    db.individuals.push_back(person);
  }
  for (paf::Rin rin = 1; rin < kOldest; ++rin) db.marriages.push_back({static_cast<std::int16_t>(rin), rin + 1, 0});
  return db;
}

std::string GenerationStart(int generation) {
  return std::string("   Generation #") + (generation < 10 ? "  " : " ") + std::to_string(generation) + " has      1 for ";
}

bool RowStarts(int row, std::string_view start) { return MemoryBackend::ShownRow(row).starts_with(start); }

class ReportScrollbackTest : public DialogueTest {
 protected:
  void WriteDatabase(const dbwriter::DatabaseSpec& db) {
    std::string error;
    ASSERT_TRUE(dbwriter::WriteDatabase(db, folder.Path().string(), error)) << error;
  }
  // From the title screen to the report of `rin` on the screen only.
  void ReportOnScreen(std::string_view rin) {
    StartOnDriveA();
    KnowRin(rin, 'y');
    Choose('1');
  }
  // A scroll key once the prompt stands, then `check` with the keys' effect.
  void Scroll(platform::KeyCode key, std::function<void()> check) {
    screen.Idle();
    screen.Key(key);
    screen.Call(std::move(check));
  }
  // What the prompt's row shows while the prompt waits.
  static void ExpectPromptRow(bool withHint) {
    const std::string hint = withHint ? std::string(kHint) : std::string(kHint.size(), ' ');
    EXPECT_EQ(MemoryBackend::ShownRow(platform::kScreenRows).substr(0, 12), "Hit <Enter> ");
    EXPECT_EQ(MemoryBackend::ShownText(platform::kScreenRows, kHintColumn, kHint.size()), hint);
    EXPECT_EQ(platform::CursorRow(), platform::kScreenRows);
    EXPECT_EQ(platform::CursorColumn(), 12);
  }

  platform::Page asReported{};  // the shown page as the report left it
};

TEST_F(ReportScrollbackTest, TheScrollKeysMoveOverTheWholeReportAndStopAtItsEnds) {
  WriteDatabase(Chain());
  ReportOnScreen("1");
  screen.Call([&] {
    asReported = platform::PageCells(platform::ShownPage());
    ExpectPromptRow(true);
    EXPECT_EQ(ShownAttribute(platform::kScreenRows, kHintColumn), platform::MakeAttribute(7, 1));
    EXPECT_EQ(MemoryBackend::ShownRow(22), std::string(19, ' ') + "Generation # 80 is the last generation." +
                                                std::string(22, ' '));
  });
  Scroll(platform::kKeyHome, [] {
    EXPECT_EQ(MemoryBackend::ShownRow(1), std::string(30, ' ') + "KIN, Person1 RIN: 1" + std::string(31, ' '));
    EXPECT_EQ(ShownAttribute(1, 31), platform::MakeAttribute(14, 4));
    EXPECT_EQ(MemoryBackend::ShownRow(2),
              "   Generation #  2 has      1 for  50.000000 percent out of             2       ");
    EXPECT_EQ(ShownAttribute(2, 4), platform::MakeAttribute(7, 1));
    EXPECT_TRUE(RowStarts(24, GenerationStart(24)));
    ExpectPromptRow(true);
  });
  struct Step {
    platform::KeyCode key;
    int generationOnRow1;  // 1 for the heading
  };
  const Step steps[] = {
      {platform::kKeyPgUp, 1},   // at the top already
      {platform::kKeyUp, 1},     //
      {platform::kKeyPgDn, 25},  // a window of 24 rows further
      {platform::kKeyDown, 26},  //
      {platform::kKeyUp, 25},    //
      {platform::kKeyPgUp, 1},   //
      {platform::kKeyDown, 2},   //
      {platform::kKeyPgDn, 26},  //
      {platform::kKeyPgDn, 50},  //
  };
  for (const Step& step : steps) {
    Scroll(step.key, [step] {
      SCOPED_TRACE("to generation " + std::to_string(step.generationOnRow1));
      if (step.generationOnRow1 == 1) {
        EXPECT_TRUE(RowStarts(1, std::string(30, ' ') + "KIN, Person1 RIN: 1"));
      } else {
        EXPECT_TRUE(RowStarts(1, GenerationStart(step.generationOnRow1))) << MemoryBackend::ShownRow(1);
      }
      ExpectPromptRow(true);
    });
  }
  // The last window is the page as the report left it, colours and all; the
  // scroll keys do not go past it.
  for (const platform::KeyCode key : {platform::kKeyEnd, platform::kKeyPgDn, platform::kKeyDown}) {
    Scroll(key, [&] {
      EXPECT_TRUE(platform::PageCells(platform::ShownPage()) == asReported);
      EXPECT_EQ(platform::CursorColumn(), 12);
    });
  }
  // One row up from the end: the second row of generation 70's long line
  // comes on row 1, its first row stays above.
  Scroll(platform::kKeyUp, [] {
    EXPECT_EQ(MemoryBackend::ShownRow(1), "2" + std::string(79, ' '));
    EXPECT_EQ(MemoryBackend::ShownRow(2),
              "   Generation # 71 has      1 for   0.000000 percent out of%11805916207174113034");
    EXPECT_EQ(MemoryBackend::ShownRow(3), "24" + std::string(78, ' '));
  });
  screen.Idle();
  screen.Key('x');  // any other key ends the wait
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
  EXPECT_EQ(folder.Names().count("KR01.LST"), 0u);
}

TEST_F(ReportScrollbackTest, AReportThatFitsTheScreenHasNoHintAndEndsAtAnyKey) {
  WriteFamily();
  ReportOnScreen("1");
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownRow(7), "Hit <Enter>" + std::string(69, ' '));
    EXPECT_EQ(MemoryBackend::ShownRow(platform::kScreenRows), std::string(80, ' '));
  });
  screen.Key(platform::kKeyPgUp);
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

// A report longer than the page keeps says that its first rows are gone,
// and Home goes to the oldest row kept.
TEST(ReportScrollback, AReportPastWhatThePageKeepsSaysItsFirstRowsAreGone) {
  MemoryBackend backend;
  platform::SetTextMode();
  constexpr int kDropped = 5;
  const int lines = platform::kScrollBackLimit + (platform::kScreenRows - 1) + kDropped;
  for (int line = 1; line <= lines; ++line) {
    platform::WriteText("line " + std::to_string(line));
    platform::NewLine();
  }
  platform::WriteText("Hit <Enter>");
  constexpr std::string_view kCutHint = "The first rows are gone; PgUp/PgDn/Home/End: scroll the rest";
  backend.Call([&] {
    EXPECT_EQ(MemoryBackend::ShownRow(platform::kScreenRows),
              "Hit <Enter>" + std::string(80 - 11 - 1 - kCutHint.size(), ' ') + std::string(kCutHint) + " ");
  });
  backend.Key(platform::kKeyHome);
  backend.Call([] { EXPECT_EQ(MemoryBackend::ShownRow(1).substr(0, 7), "line " + std::to_string(kDropped + 1) + " "); });
  backend.Key('x');
  EXPECT_EQ(WaitKeyOverReport(), 'x');
}

// A report of lines "line 1" to "line 60" and its final prompt, as the
// count leaves them: lines 1 to 36 scrolled off the top.
void WriteSixtyLineReport() {
  platform::SetTextMode();
  for (int line = 1; line <= 60; ++line) {
    platform::WriteText("line " + std::to_string(line));
    platform::NewLine();
  }
  platform::WriteText("Hit <Enter>");
}

// The report line shown on screen row `row`, as its number.
std::string LineOnRow(int row) { return MemoryBackend::ShownRow(row).substr(0, 8); }

// The wheel scrolls three rows a step, a fast turn handed out step by step,
// up to the report's ends and no further; the terminal reports the mouse
// only while the prompt waits.
TEST(ReportScrollback, TheWheelScrollsThreeRowsAStep) {
  MemoryBackend backend;
  WriteSixtyLineReport();
  struct Turn {
    int steps;
    std::string_view row1;
  };
  const Turn turns[] = {
      {-1, "line 34 "},  // from the last window, top at line 37
      {-2, "line 28 "},  // two steps, one a reading
      {1, "line 31 "},   //
      {-20, "line 1  "}, // stops at the first line
      {1, "line 4  "},   //
      {30, "line 37 "},  // and at the last window
  };
  for (const Turn& turn : turns) {
    backend.MouseWheel(turn.steps);
    backend.Idle(std::abs(turn.steps));
    backend.Call([&] {
      EXPECT_TRUE(backend.MouseReportingOn());
      EXPECT_EQ(LineOnRow(1), turn.row1) << turn.steps << " steps";
      EXPECT_EQ(MemoryBackend::ShownText(platform::kScreenRows, 1, 11), "Hit <Enter>");
    });
  }
  backend.Key(platform::kKeyPgUp);  // the keys scroll the same window
  backend.Call([] { EXPECT_EQ(LineOnRow(1), "line 13 "); });
  backend.Key('x');
  EXPECT_EQ(WaitKeyOverReport(), 'x');
  EXPECT_FALSE(backend.MouseReportingOn());
  EXPECT_TRUE(backend.ScriptDone());
}

// In a terminal window one row short of the screen the window over the
// report has 23 rows, so that a page step skips none the user did not see;
// the row under it stays blank, for that window to leave out.
TEST(ReportScrollback, AWindowOneRowShortScrollsTwentyThreeRowsAPage) {
  MemoryBackend backend;
  backend.SetWindowRows(24);
  WriteSixtyLineReport();
  backend.Key(platform::kKeyHome);
  backend.Call([&] {
    const std::string window = backend.WindowScreen();
    EXPECT_TRUE(window.starts_with("line 1\nline 2\n")) << window;
    EXPECT_NE(window.find("\nline 23\nHit <Enter>"), std::string::npos) << window;
    EXPECT_EQ(window.find("line 24"), std::string::npos) << window;
  });
  backend.Key(platform::kKeyPgDn);
  backend.Call([] { EXPECT_EQ(LineOnRow(1), "line 24 "); });
  backend.MouseWheel(1);
  backend.Idle();
  backend.Call([] { EXPECT_EQ(LineOnRow(1), "line 27 "); });
  backend.Key(platform::kKeyEnd);
  backend.Call([&] {
    const std::string window = backend.WindowScreen();
    EXPECT_TRUE(window.starts_with("line 38\n")) << window;
    EXPECT_NE(window.find("\nline 60\nHit <Enter>"), std::string::npos) << window;
  });
  backend.Key('x');
  EXPECT_EQ(WaitKeyOverReport(), 'x');
}

// Keys typed while the count runs are thrown away before the final prompt
// waits, at the closing lines and at the no-parents line alike.
struct TypedAheadCase {
  std::string_view rin;
  int promptRow;
  std::string_view prompt;
};

void PrintTo(const TypedAheadCase& c, std::ostream* out) { *out << "RIN " << c.rin; }

class TypedAheadTest : public ReportScrollbackTest, public ::testing::WithParamInterface<TypedAheadCase> {};

TEST_P(TypedAheadTest, KeysTypedDuringTheCountDoNotEndTheReport) {
  const TypedAheadCase& c = GetParam();
  dbwriter::DatabaseSpec db = Family();
  db.individuals[6].parentMarriage = 2;  // RIN 7: a parents' marriage without partners
  db.marriages.push_back({2, 0, 0});
  WriteDatabase(db);
  ReportOnScreen(c.rin);
  screen.Keys({'x', platform::kKeyEnter, '1'});  // typed before the prompt stands
  screen.Call([&] {
    EXPECT_EQ(MemoryBackend::ShownText(c.promptRow, 1, c.prompt.size()), c.prompt);
    EXPECT_EQ(screen.KeysDiscarded(), 3);
  });
  Enter();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

INSTANTIATE_TEST_SUITE_P(FinalPrompts, TypedAheadTest,
                         ::testing::Values(TypedAheadCase{"1", 7, "Hit <Enter>"},
                                           TypedAheadCase{"7", 2, "There are no parents for RIN 7   Hit <Enter>"}));

}  // namespace
}  // namespace kinreach::driver::test
