/*
 * Checks a text screen of 25 rows by 80 columns with several pages. The functions under test are
 * free functions sharing one screen state, so the fixture sets the text mode before each test to
 * start from a known one. Writing goes to the write page at the cursor in the current colours,
 * while the reading functions name their page, which need not be the one shown. Rows and columns
 * count from 1, pages and kept rows from 0. Rows that scroll off the top are kept for each page
 * apart, and several tests follow them there.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace kinreach::platform {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTextMode(); }

  // Row r of page 0 starts with "r<r>", so a scroll shows as a shift.
  static void MarkEveryRow() {
    for (int row = 1; row <= kScreenRows; ++row) {
      // Placing the cursor for each row, instead of ending rows with NewLine, leaves the page
      // unscrolled after row 25.
      PlaceCursor(row, 1);
      WriteText("r" + std::to_string(row));
    }
  }
  // Three characters tell "r2 " from "r20" to "r25"; with two, a wrong shift could pass.
  static std::string Start(int row, std::size_t length = 3) { return RowText(0, row).substr(0, length); }
  static std::string Blanks(std::size_t count) { return std::string(count, ' '); }
};

// From column 1, 85 characters fill row 3 and put 5 on row 4, so the next one belongs in column 6.
TEST_F(ScreenTest, TextWrapsAfterColumn80) {
  PlaceCursor(3, 1);
  WriteText(std::string(80, 'a') + "bcdef");
  EXPECT_EQ(RowText(0, 3), std::string(80, 'a'));
  EXPECT_EQ(RowText(0, 4), "bcdef" + Blanks(75));
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 6);
}

TEST_F(ScreenTest, TheWrapWaitsForTheNextCharacter) {
  PlaceCursor(10, 80);
  WriteText("x");
  // After a write in column 80 the cursor still reports column 80; only the next character carries
  // out the wrap, so "y" lands on row 11.
  EXPECT_EQ(CursorRow(), 10);
  EXPECT_EQ(CursorColumn(), 80);
  WriteText("y");
  EXPECT_EQ(CellAt(0, 10, 80).character, 'x');
  EXPECT_EQ(CellAt(0, 11, 1).character, 'y');

  PlaceCursor(12, 80);  // placing the cursor forgets a pending wrap
  WriteText("z");
  PlaceCursor(12, 80);
  WriteText("w");
  EXPECT_EQ(CellAt(0, 12, 80).character, 'w');
  EXPECT_EQ(CellAt(0, 13, 1).character, ' ');
}

// The 80th character leaves a wrap pending on the bottom row. NewLine has to take that wrap's
// place and not add to it: two scrolls would put "r3" on row 1 and the z's on row 23.
TEST_F(ScreenTest, AFullBottomRowThenNewLineScrollsExactlyOnce) {
  MarkEveryRow();
  SetColours(7, 1);
  PlaceCursor(25, 1);
  WriteText(std::string(80, 'z'));
  EXPECT_EQ(Start(1), "r1 ");  // nothing scrolled yet
  NewLine();
  EXPECT_EQ(Start(1), "r2 ");
  EXPECT_EQ(Start(23), "r24");
  EXPECT_EQ(RowText(0, 24), std::string(80, 'z'));
  EXPECT_EQ(RowText(0, 25), Blanks(80));
  EXPECT_EQ(CellAt(0, 25, 40).attribute, MakeAttribute(7, 1));  // the new row in the current colours
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);
}

// Here no NewLine is called: the pending wrap itself scrolls when "!" arrives, and that character
// then takes column 1 of the fresh row.
TEST_F(ScreenTest, The81stCharacterOnTheBottomRowScrollsOnceAndStartsTheNewRow) {
  MarkEveryRow();
  PlaceCursor(25, 1);
  WriteText(std::string(80, 'z') + "!");
  EXPECT_EQ(Start(1), "r2 ");
  EXPECT_EQ(RowText(0, 24), std::string(80, 'z'));
  EXPECT_EQ(RowText(0, 25), "!" + Blanks(79));
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 2);
}

TEST_F(ScreenTest, NewLineAboveTheBottomOnlyMovesTheCursor) {
  MarkEveryRow();
  PlaceCursor(7, 30);
  NewLine();
  EXPECT_EQ(CursorRow(), 8);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(Start(1), "r1 ");
}

TEST_F(ScreenTest, ClearScreenFillsTheWrittenPageInTheCurrentColours) {
  WriteText("kept on page 0");
  SetWritePage(2);
  SetColours(14, 4);
  PlaceCursor(9, 9);
  WriteText("gone");
  ClearScreen();
  // 0x4E is background 4 in the high four bits and foreground 14 in the low four: 4 * 16 + 14 =
  // 78.
  for (const Cell& cell : PageCells(2)) ASSERT_EQ(cell, (Cell{' ', 0x4E}));
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(RowText(0, 1).substr(0, 14), "kept on page 0");
}

TEST_F(ScreenTest, CopyPageCopiesCharactersAndColoursAndPagesStayApart) {
  SetColours(15, 2);
  WriteText("Identify Starting Individual");
  SetColours(0, 7);
  PlaceCursor(20, 70);
  // Each byte of the old PC character set fills one cell, so 0xCD stands in column 71, the second
  // of the three from column 70. Its colours 0 on 7 pack to 0x70.
  WriteText("\xC9\xCD\xBB");
  CopyPage(0, 3);
  EXPECT_EQ(PageCells(3), PageCells(0));
  EXPECT_EQ(CellAt(3, 20, 71), (Cell{0xCD, 0x70}));
  EXPECT_EQ(CellAt(3, 1, 1), (Cell{'I', 0x2F}));

  SetWritePage(3);
  PlaceCursor(1, 1);
  WriteText("X");
  EXPECT_EQ(CellAt(0, 1, 1).character, 'I');  // the copy is not shared
  EXPECT_EQ(CellAt(3, 1, 1).character, 'X');
  EXPECT_EQ(WritePage(), 3);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(RowText(1, 1), Blanks(80));  // untouched pages stay blank
}

TEST_F(ScreenTest, ChangesToTheShownPageAreNoticed) {
  SetWritePage(1);
  const std::uint64_t before = ShownScreenVersion();
  CopyPage(0, 1);
  EXPECT_EQ(ShownScreenVersion(), before);  // page 1 is not shown
  SetShownPage(1);
  const std::uint64_t shown = ShownScreenVersion();
  // Both pages are blank and alike here, yet showing another page must still change the version;
  // the version follows the act, not a comparison of cells.
  EXPECT_NE(shown, before);
  WriteText("a");
  EXPECT_NE(ShownScreenVersion(), shown);
}

// The characters of a kept row, trailing blanks kept.
std::string KeptText(int page, int index) {
  std::string text;
  for (const Cell& cell : ScrolledOffRow(page, index)) text.push_back(static_cast<char>(cell.character));
  return text;
}

TEST_F(ScreenTest, RowsScrolledOffTheTopAreKeptOldestFirstWithTheirColours) {
  SetColours(14, 4);
  WriteText("heading");
  SetColours(7, 1);
  // Placing the cursor fills rows 2 to 25 without a scroll, so the count of kept rows is still 0
  // before the first NewLine.
  for (int row = 2; row <= kScreenRows; ++row) {
    PlaceCursor(row, 1);
    WriteText("r" + std::to_string(row));
  }
  EXPECT_EQ(ScrolledOffRows(0), 0);
  NewLine();
  NewLine();
  WriteText(std::string(80, 'w') + "!");  // the wrap scrolls a third row off
  ASSERT_EQ(ScrolledOffRows(0), 3);
  EXPECT_EQ(KeptText(0, 0), "heading" + Blanks(73));
  EXPECT_EQ(ScrolledOffRow(0, 0)[0], (Cell{'h', MakeAttribute(14, 4)}));
  // Index 7 is the cell just after the seven letters of "heading". Nothing was written there, so
  // it keeps 7 on 0 whatever colours were set later; a kept row must carry each cell's own
  // attribute.
  EXPECT_EQ(ScrolledOffRow(0, 0)[7], (Cell{' ', MakeAttribute(7, 0)}));  // as the text mode left it
  EXPECT_EQ(KeptText(0, 1).substr(0, 3), "r2 ");
  EXPECT_EQ(ScrolledOffRow(0, 1)[0].attribute, MakeAttribute(7, 1));
  EXPECT_EQ(KeptText(0, 2).substr(0, 3), "r3 ");
  EXPECT_EQ(Start(1), "r4 ");  // the page itself goes on below them
  EXPECT_EQ(KeptText(0, 3), Blanks(80));  // past the kept rows: a blank row
  EXPECT_EQ(KeptText(0, -1), Blanks(80));
  EXPECT_EQ(ScrolledOffRows(1), 0);  // other pages keep their own
}

TEST_F(ScreenTest, KeptRowsGoWithClearScreenCopyPageAndTextModeOfTheirPageOnly) {
  // Leaves the page it scrolled as the write page, so the order of the calls matters: page 3 comes
  // last and is the one ClearScreen clears.
  auto scrollPage = [](int page) {
    SetWritePage(page);
    PlaceCursor(kScreenRows, 1);
    WriteText("gone");
    NewLine();
  };
  scrollPage(0);
  scrollPage(2);
  scrollPage(3);
  ClearScreen();  // page 3 is written
  EXPECT_EQ(ScrolledOffRows(3), 0);
  EXPECT_EQ(ScrolledOffRows(2), 1);
  EXPECT_EQ(ScrolledOffRows(0), 1);
  CopyPage(0, 2);
  // The copy drops the target's kept rows and does not bring the source's one row along, which
  // would give 1 here.
  EXPECT_EQ(ScrolledOffRows(2), 0);
  EXPECT_EQ(ScrolledOffRows(0), 1);  // the source keeps its own
  SetTextMode();
  EXPECT_EQ(ScrolledOffRows(0), 0);
}

TEST_F(ScreenTest, KeptRowsStopAtTheLimitDroppingTheOldest) {
  auto line = [](int number) { return "line " + std::to_string(number) + " "; };
  auto starts = [](const std::string& text, const std::string& start) { return text.substr(0, start.size()) == start; };
  PlaceCursor(kScreenRows, 1);
  const int written = kScrollBackLimit + kScreenRows + 5;
  for (int number = 1; number <= written; ++number) {
    WriteText(line(number));
    NewLine();
  }
  ASSERT_EQ(ScrolledOffRows(0), kScrollBackLimit);
  EXPECT_TRUE(ScrolledOffRowsDropped(0));
  EXPECT_FALSE(ScrolledOffRowsDropped(1));
  // The 24 blank rows above line 1 scrolled off first; the newest kept row
  // stood just above the page's top row.
  EXPECT_TRUE(starts(RowText(0, 1), line(written - 23)));
  EXPECT_TRUE(starts(KeptText(0, kScrollBackLimit - 1), line(written - 24)));
  EXPECT_TRUE(starts(KeptText(0, 0), line(written - 24 - kScrollBackLimit + 1))) << KeptText(0, 0);
  ClearScreen();
  EXPECT_FALSE(ScrolledOffRowsDropped(0));
}

TEST_F(ScreenTest, AttributesPackForegroundBackgroundAndBlink) {
  struct Case {
    int fore;
    int back;
    std::uint8_t attribute;
  };
  // A foreground of 16 or more means blinking and sets the top bit: 30 on 4 is 14 + 4 * 16 + 128 =
  // 0xCE. The attribute gives back only the colour 14, while CurrentForeground still gives the 30
  // that was set.
  const Case cases[] = {{14, 4, 0x4E}, {30, 4, 0xCE}, {7, 0, 0x07}, {15, 7, 0x7F}, {16, 1, 0x90}, {0, 7, 0x70}};
  for (const Case& c : cases) {
    const std::uint8_t a = MakeAttribute(c.fore, c.back);
    EXPECT_EQ(a, c.attribute) << c.fore << " on " << c.back;
    EXPECT_EQ(AttributeForeground(a), c.fore & 15);
    EXPECT_EQ(AttributeBackground(a), c.back);
    EXPECT_EQ(AttributeBlinks(a), c.fore >= 16);
    SetColours(c.fore, c.back);
    EXPECT_EQ(CurrentForeground(), c.fore);
    EXPECT_EQ(CurrentBackground(), c.back);
  }
}

TEST_F(ScreenTest, TextModeStartsBlankOnPageZero) {
  SetWritePage(4);
  SetShownPage(5);
  SetColours(14, 4);
  WriteText("old");
  SetCursorVisible(false);
  SetTextMode();
  EXPECT_EQ(WritePage(), 0);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(CurrentForeground(), 7);
  EXPECT_EQ(CurrentBackground(), 0);
  EXPECT_TRUE(CursorVisible());
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
  // Every page is looked at, because the old text went to page 4, which is neither written nor
  // shown after the reset.
  for (int page = 0; page < kVideoPages; ++page) {
    for (const Cell& cell : PageCells(page)) ASSERT_EQ(cell, Cell{}) << page;
  }
}

}  // namespace
}  // namespace kinreach::platform
