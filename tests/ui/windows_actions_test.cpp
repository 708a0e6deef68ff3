// What OpenWindow does once the window is shown (return, wait for a key,
// menu selection by keyboard and mouse) and how CloseWindow removes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "tests/ui/window_test_support.h"

namespace kinreach::ui {
namespace {

using platform::CellAt;
using platform::KeyCode;
using platform::MemoryBackend;
using namespace test;

// One scripted input event.
struct Step {
  // The kind decides how the other two fields are read: a key code, mickeys of vertical motion, a
  // button state or a pointer row. Idle uses neither field.
  enum Kind { Key, Move, Button, Pointer, Idle } kind;
  int value = 0;
  // Read for Pointer steps alone, where value holds the row; the other kinds leave it at 0.
  int column = 0;
};
Step K(int key) { return {Step::Key, key}; }
Step M(int mickeys) { return {Step::Move, mickeys}; }
Step B(int buttons) { return {Step::Button, buttons}; }
Step I() { return {Step::Idle, 0}; }
Step P(int row, int column) { return {Step::Pointer, row, column}; }

// Queues the steps in the backend in the order given. The switch has no default, so a new Kind
// needs its own case here or its steps are dropped.
void Script(MemoryBackend& backend, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::Key: backend.Key(static_cast<KeyCode>(s.value)); break;
      case Step::Move: backend.MouseMove(s.value); break;
      case Step::Button: backend.MouseButton(s.value); break;
      case Step::Pointer: backend.MousePointerAt(s.value, s.column); break;
      case Step::Idle: backend.Idle(); break;
    }
  }
}

// A backend that runs a hook before handing out each scripted event.
class HookedBackend : public MemoryBackend {
 public:
  // Gets the number of the take, counted from 1, before the event is handed out. It therefore sees
  // the screen as the previous event left it: the hook for take 3 sees the result of event 2.
  std::function<void(int take)> onTake;
  KeyCode TakeKey() override {
    ++takes_;
    // A std::function that was never set throws when called, so a test may leave the hook out.
    if (onTake) onTake(takes_);
    return MemoryBackend::TakeKey();
  }

 private:
  int takes_ = 0;
};

// Position of the frame's top left corner. Menu line i stands on row 5 + i, and its text starts at
// column 12, after the frame on column 10 and a margin on column 11.
constexpr int kMenuRow = 5;
constexpr int kMenuColumn = 10;

// The first letters all differ, so each line's key is simply its first letter. The widest texts
// have 6 characters, and the cells and clicks tested below are worked out from that width.
const std::vector<std::string> kFruit = {"Apple", "Banana", "Cherry", "Date"};

// Runs a menu over `lines` with `start` in returnCode; gives the result.
int RunMenu(const std::vector<std::string>& lines, int start) {
  WindowDescriptor d = MakeDescriptor(kActionMenu, 1, kMenuRow, kMenuColumn);
  // One field carries values both ways: the line to start on goes in, and the chosen line, or -1
  // for Esc, comes out.
  d.returnCode = static_cast<std::int16_t>(start);
  OpenWindow(d, Lines(lines), "Menu", "");
  return d.returnCode;
}

// The lines drawn in the select colours, by number.
std::vector<int> HighlightedLines(int lineCount) {
  std::vector<int> highlighted;
  for (int i = 1; i <= lineCount; ++i) {
    // Looks at the first text column of each line on page 1, so the menu must have been opened
    // straight from page 0 and not yet closed.
    if (CellAt(1, kMenuRow + i, kMenuColumn + 2).attribute == kSelect.Attribute()) highlighted.push_back(i);
  }
  // A list instead of a single number, so that no highlight at all, or two lines highlighted
  // together, also fails a comparison with one expected line.
  return highlighted;
}

// --- Actions 0 and 1 --------------------------------------------------------

TEST(WindowActions, DrawActionReturnsAtOnceAndLeavesTheWindowForTheCallersOutput) {
  // 7 and -3 stand for actions without a meaning of their own; they must behave exactly as 0 does.
  for (int action : {0, 7, -3}) {
    SCOPED_TRACE(action);
    MemoryBackend backend;
    backend.Keys({'x'});
    WindowDescriptor d = MakeDescriptor(action, 1, 3, 3);
    // A value other than 0 beforehand, so that the 0 expected below can come from OpenWindow
    // alone.
    d.returnCode = 5;
    OpenWindow(d, Lines({"Which RIN"}), "", "");
    EXPECT_EQ(d.returnCode, 0);
    // The 'x' is still in the queue, which shows that no key was read.
    EXPECT_EQ(backend.EventsLeft(), 1u);
    EXPECT_TRUE(PageIsShownAndWritten(1));

    // Output of the caller must land on the window's page 1. The same five cells of page 0 stay
    // blank, so closing the window would remove the typed text with it.
    platform::PlaceCursor(20, 1);
    platform::WriteText("typed");
    EXPECT_EQ(MemoryBackend::ShownText(20, 1, 5), "typed");
    EXPECT_EQ(platform::RowText(0, 20).substr(0, 5), "     ");
  }
}

TEST(WindowActions, WaitActionReturnsTheFirstKeyAndIgnoresTheMouse) {
  struct Case {
    KeyCode key;
    int expected;
  };
  // 15104 does not fit in one byte, so the F1 case shows that an extended key comes back as its
  // whole code, while 'q' and Esc come back as plain characters.
  for (const Case& c : {Case{platform::kKeyF1, 15104}, Case{'q', 'q'}, Case{platform::kKeyEsc, 27}}) {
    SCOPED_TRACE(c.expected);
    MemoryBackend backend;
    // Motion and button come before the key. If either ended the wait, the result would be wrong
    // and the key would be left unread, which ScriptDone reports.
    Script(backend, {M(40), B(1), I(), M(-40), B(0), I(), K(c.key)});
    WindowDescriptor d = MakeDescriptor(kActionWaitKey, 2, 3, 3);
    OpenWindow(d, Lines({"Hit <Enter>"}), "", "");
    EXPECT_EQ(d.returnCode, c.expected);
    EXPECT_TRUE(backend.ScriptDone());
    // Waiting for a key must not turn mouse reporting on even briefly; a pair of on and off would
    // already count 2.
    EXPECT_EQ(backend.MouseReportingSwitches(), 0);
    EXPECT_TRUE(PageIsShownAndWritten(1));
  }
}

TEST(WindowActions, WaitActionShowsTheWindowBeforeItWaits) {
  HookedBackend backend;
  // Stays at -1 if OpenWindow never polls for input, so that fault cannot be taken for page 0
  // being shown.
  int shownAtFirstPoll = -1;
  std::string textAtFirstPoll;
  backend.onTake = [&](int take) {
    if (take != 1) return;
    shownAtFirstPoll = platform::ShownPage();
    // For a window at 3,3 the first line starts one row down and two columns to the right, at 4,5.
    textAtFirstPoll = MemoryBackend::ShownText(4, 5, 5);
  };
  backend.Keys({13});
  WindowDescriptor d = MakeDescriptor(kActionWaitKey, 1, 3, 3);
  OpenWindow(d, Lines({"Ready"}), "", "");
  EXPECT_EQ(shownAtFirstPoll, 1);
  EXPECT_EQ(textAtFirstPoll, "Ready");
}

// --- Menu selection ---------------------------------------------------------

struct MenuCase {
  // Names the case in the trace printed with a failure.
  const char* name;
  // Handed over in returnCode as the line to highlight first; values outside 1 to the number of
  // lines are tried as well.
  int start;
  std::vector<Step> steps;
  int expected;
  // The line still highlighted on page 1 when the menu has ended. It differs from expected after
  // Esc, where the result is -1 but the highlight stays where it was.
  int highlighted;
};

// Runs each case on a new backend. No case closes its window, so the backend must start again at
// page 0: HighlightedLines reads page 1 and would otherwise look at an older menu.
void RunMenuCases(const std::vector<std::string>& lines, const std::vector<MenuCase>& cases,
                  bool mousePresent = true) {
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryBackend backend;
    backend.SetMousePresent(mousePresent);
    Script(backend, c.steps);
    EXPECT_EQ(RunMenu(lines, c.start), c.expected);
    // Catches a menu that ended too early, for example on a step that should have been ignored,
    // even when its result happens to be right.
    EXPECT_TRUE(backend.ScriptDone());
    EXPECT_EQ(HighlightedLines(static_cast<int>(lines.size())), std::vector<int>{c.highlighted});
  }
}

TEST(MenuSelection, ChoosesByArrowsEnterEscAndLineKeys) {
  using platform::kKeyDown, platform::kKeyUp, platform::kKeyEnter, platform::kKeyEsc;
  RunMenuCases(kFruit, {
      {"Enter at once", 0, {K(kKeyEnter)}, 1, 1},
      {"Down twice", 0, {K(kKeyDown), K(kKeyDown), K(kKeyEnter)}, 3, 3},
      {"Up on line 1 stays", 0, {K(kKeyUp), K(kKeyEnter)}, 1, 1},
      {"Down past the last line stays", 0,
       {K(kKeyDown), K(kKeyDown), K(kKeyDown), K(kKeyDown), K(kKeyDown), K(kKeyEnter)}, 4, 4},
      {"Down then Up", 0, {K(kKeyDown), K(kKeyDown), K(kKeyUp), K(kKeyEnter)}, 2, 2},
      {"Esc", 0, {K(kKeyEsc)}, -1, 1},
      {"Esc after moving", 0, {K(kKeyDown), K(kKeyEsc)}, -1, 2},
      {"capital key chooses at once", 0, {K('C')}, 3, 3},
      {"small letter as its capital", 0, {K('d')}, 4, 4},
      {"line key after moving", 0, {K(kKeyDown), K(kKeyDown), K('a')}, 1, 1},
      {"other extended keys ignored", 0,
       {K(platform::kKeyLeft), K(platform::kKeyRight), K(platform::kKeyF1), K(platform::kKeyHome),
        K(platform::kKeyPgDn), K(platform::kKeyF11), K(kKeyEnter)},
       1, 1},
      {"characters of no line ignored", 0, {K('x'), K('1'), K(' '), K(kKeyEnter)}, 1, 1},
      {"idle polls change nothing", 0, {I(), I(), K(kKeyEnter)}, 1, 1},
      {"start 0", 0, {K(kKeyEnter)}, 1, 1},
      {"start negative", -1, {K(kKeyEnter)}, 1, 1},
      {"start above n", 5, {K(kKeyEnter)}, 1, 1},
      {"start 2", 2, {K(kKeyEnter)}, 2, 2},
      {"start n", 4, {K(kKeyEnter)}, 4, 4},
      {"start n, Down stays", 4, {K(kKeyDown), K(kKeyEnter)}, 4, 4},
      {"start 3, Up", 3, {K(kKeyUp), K(kKeyEnter)}, 2, 2},
  });
}

TEST(MenuSelection, OneLineMenu) {
  using platform::kKeyDown, platform::kKeyUp, platform::kKeyEnter;
  RunMenuCases({"Only choice"}, {
      {"Up and Down stay", 0, {K(kKeyUp), K(kKeyDown), K(kKeyEnter)}, 1, 1},
      {"its key", 0, {K('o')}, 1, 1},
      {"mouse motion stays", 0, {M(40), I(), M(-40), I(), K(kKeyEnter)}, 1, 1},
  });
}

TEST(MenuSelection, EachLineTakesTheFirstCharacterNoEarlierLineHasTaken) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    KeyCode key;
    int expected;
  };
  // Keys are given out from the top, without regard to case. "Bread" takes B, so "Butter" passes
  // over its B and gets U. Blanks before the text are skipped, but one inside it counts: in "A b"
  // the A is taken by "Ab", which leaves the blank as the key.
  const std::vector<Case> cases = {
      {"same first letter: second takes its next", {"Bread", "Butter", "Jam"}, 'u', 2},
      {"first keeps the letter", {"Bread", "Butter", "Jam"}, 'b', 1},
      {"third line", {"Bread", "Butter", "Jam"}, 'J', 3},
      {"a blank inside the text", {"Ab", "A b"}, ' ', 2},
      {"taken letters skipped", {"aa", "AAb"}, 'B', 2},
      {"leading blanks skipped", {"Apple", "   apricot"}, 'p', 2},
      {"small letters in the text", {"yes", "no"}, 'Y', 1},
      {"numbered lines take their digits",
       {"1.  Know RIN", "2.  Do not know RIN", "3.  Help", "4.  Return to System"}, '3', 3},
      {"punctuation counts", {"A", "A.", "A.b"}, '.', 2},
      {"punctuation taken", {"A", "A.", "A.b"}, 'b', 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryBackend backend;
    // The single queued event is the line's key, with no Enter behind it, so the key itself has to
    // make the choice.
    backend.Key(c.key);
    EXPECT_EQ(RunMenu(c.lines, 0), c.expected);
  }
}

TEST(MenuSelection, LineWithoutAnUnusedCharacterStopsTheProgram) {
  // Each list has a line for which no character is left: empty, blanks alone, or all taken. In the
  // third, "ab" takes A and "ba" takes B, so the second "ab" gets nothing.
  const std::vector<std::vector<std::string>> cases = {
      {"Yes", ""}, {"Yes", "   "}, {"ab", "ba", "ab"}, {"", "Yes"}};
  for (const auto& lines : cases) {
    SCOPED_TRACE(lines.size());
    MemoryBackend backend;
    // An Enter is ready for a menu that starts by mistake. It must still be queued afterwards,
    // which shows that the keys are given out before any input is read.
    backend.Key(platform::kKeyEnter);
    EXPECT_EQ(FatalMessageOf([&] { RunMenu(lines, 0); }), "Error: Windows - No unique character");
    EXPECT_TRUE(PageIsShownAndWritten(0));
    EXPECT_EQ(backend.EventsLeft(), 1u);  // no key was read
  }
  // Without a menu the same lines are drawn.
  MemoryBackend backend;
  // An unusable line is a fault for a menu alone; FatalMessageOf gives "" here because OpenWindow
  // returns normally.
  WindowDescriptor d = MakeDescriptor(kActionDraw, 1, 2, 2);
  EXPECT_EQ(FatalMessageOf([&] { OpenWindow(d, Lines({"Yes", ""}), "", ""); }), "");
}

TEST(MenuSelection, MouseMotionMovesOneLinePerThresholdAndButtonChooses) {
  using platform::kKeyEnter, platform::kKeyEsc;
  RunMenuCases(kFruit, {
      {"18 down", 0, {M(18), K(kKeyEnter)}, 2, 2},
      {"17 is not enough", 0, {M(17), K(kKeyEnter)}, 1, 1},
      {"60 in one reading moves one line", 0, {M(60), I(), I(), K(kKeyEnter)}, 2, 2},
      {"wheel steps, one line each", 0, {M(18), M(18), K(kKeyEnter)}, 3, 3},
      {"slow motion accumulates", 0, {M(6), M(6), M(6), K(kKeyEnter)}, 2, 2},
      {"slow motion short of the threshold", 0, {M(6), M(6), M(5), K(kKeyEnter)}, 1, 1},
      {"-18 up", 3, {M(-18), K(kKeyEnter)}, 2, 2},
      {"-17 is not enough", 3, {M(-17), K(kKeyEnter)}, 3, 3},
      {"cleared when it cannot move up", 0, {M(-18), M(18), K(kKeyEnter)}, 2, 2},
      {"cleared when it cannot move down", 4, {M(18), M(-18), K(kKeyEnter)}, 3, 3},
      {"left button chooses the current line", 0, {M(18), I(), B(1)}, 2, 2},
      {"right button alone does nothing", 0, {B(2), I(), K(kKeyEnter)}, 1, 1},
      {"mouse and keys together", 0, {K(platform::kKeyDown), M(18), K(kKeyEsc)}, -1, 3},
  });
}

TEST(MenuSelection, ThePointerPicksTheLineUnderIt) {
  using platform::kKeyDown, platform::kKeyEnter;
  // The menu's lines stand on rows 6 to 9, inside the frame on columns 11 to 18.
  RunMenuCases(kFruit, {
      {"onto line 3", 0, {P(8, 12), K(kKeyEnter)}, 3, 3},
      {"a click on line 2", 0, {P(7, 18), B(1)}, 2, 2},
      {"a click at once, no motion first", 4, {P(6, 11), B(1)}, 1, 1},
      {"a click on the frame", 0, {P(7, 10), B(1), I(), B(0), K(kKeyEnter)}, 1, 1},
      {"a click on the title row", 2, {P(5, 12), B(1), I(), B(0), K(kKeyEnter)}, 2, 2},
      {"a click below the lines", 0, {P(10, 12), B(1), I(), B(0), K(kKeyEnter)}, 1, 1},
      {"off the lines the highlight stays", 2, {P(8, 30), P(12, 12), K(kKeyEnter)}, 2, 2},
      {"a still pointer leaves the keys alone", 0, {P(8, 12), K(kKeyDown), I(), I(), K(kKeyEnter)}, 4, 4},
      {"the wheel from where the pointer put it", 0, {P(7, 12), M(18), K(kKeyEnter)}, 3, 3},
  });
}

// In a terminal window one row short of the screen, the pointer's row is the
// window's: below the row left out, it stands for the screen row under it.
TEST(MenuSelection, InAWindowOneRowShortAClickChoosesTheLineTheUserSees) {
  struct Case {
    int blankRow;  // the one blank row, which the window leaves out
    int chosen;    // by a click on window row 7
  };
  for (const Case c : {Case{2, 3}, Case{20, 2}}) {
    SCOPED_TRACE("row " + std::to_string(c.blankRow) + " left out");
    MemoryBackend backend;
    // One row fewer than the screen has, so exactly one must be left out.
    backend.SetWindowRows(platform::kScreenRows - 1);
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      platform::PlaceCursor(row, 1);
      // Every other row gets some text, which makes blankRow the one row that can be dropped
      // without losing anything.
      if (row != c.blankRow) platform::WriteText("text of row " + std::to_string(row));
    }
    Script(backend, {P(7, 12), B(1)});
    EXPECT_EQ(RunMenu(kFruit, 1), c.chosen);
  }
}

TEST(MenuSelection, WithoutAMouseOnlyTheKeyboardCounts) {
  RunMenuCases(kFruit, {{"motion and button ignored", 0,
                         {M(18), M(40), B(1), I(), K(platform::kKeyEnter)}, 1, 1}},
               /*mousePresent=*/false);
}

TEST(MenuSelection, MotionFromBeforeTheMenuIsDiscarded) {
  MemoryBackend backend;
  backend.MouseMove(18);
  backend.MouseMove(18);
  // Each poll takes one motion from the script and returns 0, as no key came. The mickeys are then
  // counted in the mouse state and no longer queued, and that count is what the menu has to clear
  // when it starts.
  ASSERT_EQ(PollKeyCode(), 0);
  ASSERT_EQ(PollKeyCode(), 0);  // 36 mickeys now wait unread
  backend.Keys({platform::kKeyEnter});
  EXPECT_EQ(RunMenu(kFruit, 0), 1);
}

TEST(MenuSelection, ButtonHeldAsTheMenuOpensChoosesAndWinsOverEsc) {
  struct Case {
    const char* name;
    Step step;
    int start;
    int expected;
  };
  for (const Case& c : {Case{"held, no key", I(), 3, 3}, Case{"held with Esc in the same pass", K(27), 2, 2}}) {
    SCOPED_TRACE(c.name);
    MemoryBackend backend;
    backend.MouseButton(1);
    // This poll consumes the press, so the menu meets a button that is already down and not a new
    // press event.
    ASSERT_EQ(PollKeyCode(), 0);  // the button is now down
    Script(backend, {c.step});
    EXPECT_EQ(RunMenu(kFruit, c.start), c.expected);
    EXPECT_TRUE(backend.ScriptDone());
  }
}

TEST(MenuSelection, HighlightIsTheSelectColoursOverTheTextWidthOnly) {
  MemoryBackend backend;
  backend.Keys({platform::kKeyDown, platform::kKeyUp, platform::kKeyEnter});
  ASSERT_EQ(RunMenu(kFruit, 0), 1);
  // W = 6 ("Banana", "Cherry"): text columns 12 to 17, margins 11 and 18;
  // "Apple" is padded by one blank that takes the select colours too.
  for (int column = 12; column <= 17; ++column) {
    EXPECT_EQ(CellAt(1, kMenuRow + 1, column).attribute, kSelect.Attribute()) << column;
    EXPECT_EQ(CellAt(1, kMenuRow + 2, column).attribute, kText.Attribute()) << column;
  }
  for (int column : {11, 18}) EXPECT_EQ(CellAt(1, kMenuRow + 1, column).attribute, kText.Attribute()) << column;
  EXPECT_EQ(MemoryBackend::ShownText(kMenuRow + 1, 11, 8), " Apple  ");
  EXPECT_EQ(MemoryBackend::ShownText(kMenuRow + 2, 11, 8), " Banana ");
}

TEST(MenuSelection, AChangeOfHighlightRedrawsOnlyTheTwoLinesConcerned) {
  HookedBackend backend;
  const int textColumn = kMenuColumn + 2;
  // Writes over the first text character of a line on the page being shown. A mark that survives
  // proves the line was not drawn again.
  auto mark = [&](int line, char c) {
    platform::PlaceCursor(kMenuRow + line, textColumn);
    platform::WriteText(std::string(1, c));
  };
  backend.onTake = [&](int take) {
    if (take == 2) {  // line 1 is highlighted; the Down key comes next
      for (int line = 1; line <= 4; ++line) mark(line, '#');
    }
    if (take == 3) mark(2, '@');  // line 2 is highlighted; an idle pass comes next
  };
  Script(backend, {I(), K(platform::kKeyDown), I(), K(platform::kKeyEnter)});
  ASSERT_EQ(RunMenu(kFruit, 0), 2);
  EXPECT_EQ(CellAt(1, kMenuRow + 1, textColumn).character, 'A');
  EXPECT_EQ(CellAt(1, kMenuRow + 2, textColumn).character, '@');
  EXPECT_EQ(CellAt(1, kMenuRow + 3, textColumn).character, '#');
  EXPECT_EQ(CellAt(1, kMenuRow + 4, textColumn).character, '#');
}

TEST(MenuSelection, MouseReportingIsOnOnlyWhileTheMenuWaits) {
  HookedBackend backend;
  std::vector<bool> reportingAtPoll;
  // Notes the reporting state at each of the three takes, that is, while the menu is waiting and
  // before OpenWindow returns.
  backend.onTake = [&](int) { reportingAtPoll.push_back(backend.MouseReportingOn()); };
  Script(backend, {I(), M(18), K(platform::kKeyEnter)});
  EXPECT_EQ(RunMenu(kFruit, 0), 2);
  EXPECT_EQ(reportingAtPoll, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(backend.MouseReportingOn());
  // One switch on and one off for the whole menu; switching around every poll would give 6.
  EXPECT_EQ(backend.MouseReportingSwitches(), 2);
}

// --- Cursor and CloseWindow -------------------------------------------------

TEST(WindowCursor, OpenWindowPutsTheCursorBackHidden) {
  struct Case {
    int action;
    std::vector<Step> steps;
  };
  // One case for each way OpenWindow can end: at once, after a key, and after a menu whose
  // highlight has moved and been redrawn.
  for (const Case& c : {Case{kActionDraw, {}}, Case{kActionWaitKey, {K('k')}},
                        Case{kActionMenu, {K(platform::kKeyDown), K(platform::kKeyEnter)}}}) {
    SCOPED_TRACE(c.action);
    MemoryBackend backend;
    Script(backend, c.steps);
    // Stands clear of the window at 2,2, so a cursor left behind by the drawing could not be at
    // 12,40 by chance.
    platform::PlaceCursor(12, 40);
    WindowDescriptor d = MakeDescriptor(c.action, 1, 2, 2);
    OpenWindow(d, Lines({"First", "Second"}), "Title", "Footer");
    EXPECT_EQ(platform::CursorRow(), 12);
    EXPECT_EQ(platform::CursorColumn(), 40);
    EXPECT_FALSE(platform::CursorVisible());
  }
}

TEST(CloseWindow, ShowsThePageBelowExactlyAsBefore) {
  MemoryBackend backend;
  FillBaseScreen();
  const platform::Page base = platform::PageCells(0);
  WindowDescriptor first = MakeDescriptor(kActionDraw, 1, 3, 3);
  OpenWindow(first, Lines({"First window"}), "", "");
  // A copy of page 1 taken before the second window opens, to compare with what comes back when
  // that window is closed.
  const platform::Page withFirst = platform::PageCells(1);
  WindowDescriptor second = MakeDescriptor(kActionDraw, 2, 10, 20);
  OpenWindow(second, Lines({"Second window"}), "", "");
  // Goes to page 2, the second window's own page. It must vanish with that page and leave no trace
  // on page 1.
  platform::WriteText("output on the second window");

  CloseWindow();
  EXPECT_TRUE(PageIsShownAndWritten(1));
  EXPECT_EQ(platform::PageCells(1), withFirst);
  CloseWindow();
  EXPECT_TRUE(PageIsShownAndWritten(0));
  EXPECT_EQ(platform::PageCells(0), base);
}

TEST(CloseWindow, LeavesCursorAndColoursAndDoesNothingOnPageZero) {
  MemoryBackend backend;
  FillBaseScreen();
  const platform::Page base = platform::PageCells(0);
  WindowDescriptor d = MakeDescriptor(kActionDraw, 1, 3, 3);
  OpenWindow(d, Lines({"A window"}), "", "");
  // Cursor and colours are changed after the window opened. Closing must keep these newer values
  // and not bring back those from before OpenWindow.
  platform::PlaceCursor(9, 33);
  platform::SetColours(3, 4);

  CloseWindow();
  CloseWindow();  // nothing left to close
  EXPECT_TRUE(PageIsShownAndWritten(0));
  EXPECT_EQ(platform::PageCells(0), base);
  EXPECT_EQ(platform::CursorRow(), 9);
  EXPECT_EQ(platform::CursorColumn(), 33);
  EXPECT_EQ(platform::CurrentForeground(), 3);
  EXPECT_EQ(platform::CurrentBackground(), 4);
}

}  // namespace
}  // namespace kinreach::ui
