/*
 * Checks which screen row is left out when a window is too short for the whole screen, and how
 * window rows and screen rows then map to each other. The choice is tried on pages drawn from
 * strings, with a cursor row and a set of rows to keep; the mapping needs only row numbers. Rows
 * count from 1, and 0 stands for no row.
 */
#include "platform/window_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kinreach::platform {
namespace {

// A page drawn from one letter a row, top to bottom: 'x' a row of text, '.'
// a blank row, '0' and 'f' rows of the blank characters 0 and 255, 'c' a row
// of blanks whose right half has another background.
Page PageOf(std::string_view rows) {
  Page page{};
  for (int row = 1; row <= kScreenRows; ++row) {
    const char kind = rows[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Rows and columns count from 1 but the page from 0, so row 2, column 1 is the cell right
      // after row 1's last.
      Cell& cell = page[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
      cell = Cell{' ', MakeAttribute(7, 1)};
      // One character is enough to make a row text; its other cells stay spaces.
      if (kind == 'x' && column == 3) cell.character = 'A';
      if (kind == '0') cell.character = 0;
      if (kind == 'f') cell.character = 255;
      if (kind == 'c' && column > kScreenColumns / 2) cell.attribute = MakeAttribute(7, 4);
    }
  }
  return page;
}

ScreenRows Rows(std::initializer_list<int> rows) {
  ScreenRows set;
  // The row number itself is the index, not one less.
  for (const int row : rows) set.set(static_cast<std::size_t>(row));
  return set;
}

const ScreenRows kMessageRows = Rows({18, 23, 24, 25});

TEST(LeftOutRow, ABlankRowFirstThenTheRowFarthestFromTheCursorThatNeedNotStay) {
  struct Case {
    const char* what;
    std::string_view rows;  // rows 1 to 25
    int cursorRow;
    ScreenRows kept;
    int leftOut;
  };
  // Being kept does not save a blank row: 25 is in kMessageRows, yet goes in the first case. Among
  // full rows it does: with the cursor on 1 and 23 to 25 kept, 22 goes. From cursor row 13, rows 1
  // and 25 are both 12 away.
  const Case cases[] = {
      {"title screen: the empty bottom row", "xxxxxxxxxxxxxxxxxxxxxxxx.", 18, kMessageRows, 25},
      {"search form: the lowest of its blank rows", "xxxxxxxxxxxxxxxxxxxxx...x", 3, kMessageRows, 24},
      {"a report still filling the screen", "xxxxxxx..................", 8, kMessageRows, 25},
      {"never the cursor's row, even blank", "xxxxxxxxxxxxxxxxxxxxxxxx.", 25, kMessageRows, 1},
      {"a report in full flow: the top row", "xxxxxxxxxxxxxxxxxxxxxxxxx", 25, kMessageRows, 1},
      {"a blank row in the report's middle", "xxxxxxxxxxxxxxxxxxxxx.xxx", 25, kMessageRows, 22},
      {"cursor at the top: the farthest row not kept", "xxxxxxxxxxxxxxxxxxxxxxxxx", 1, kMessageRows, 22},
      {"cursor in the middle: the upper of two as far", "xxxxxxxxxxxxxxxxxxxxxxxxx", 13, ScreenRows(), 1},
      {"the upper one kept: the lower", "xxxxxxxxxxxxxxxxxxxxxxxxx", 13, Rows({1}), 25},
      {"blanks on two backgrounds are no blank row", "xxxxxxxxxxxxxxxxxxxxxxxxc", 24, ScreenRows(), 1},
      {"the blank characters 0 and 255", "xxxxxxxxxx0xxxxxxxxxfxxxx", 1, ScreenRows(), 21},
      {"every row kept: the farthest all the same", "xxxxxxxxxxxxxxxxxxxxxxxxx", 25, ScreenRows().set(), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeftOutRow(PageOf(c.rows), c.cursorRow, c.kept), c.leftOut) << c.what;
  }
}

TEST(LeftOutRow, TheWindowsRowsAreTheScreensWithoutTheOneLeftOut) {
  for (int leftOut = 0; leftOut <= kScreenRows; ++leftOut) {
    SCOPED_TRACE("row " + std::to_string(leftOut) + " left out");
    int previous = 0;
    for (int windowRow = 1; windowRow <= kShortWindowRows; ++windowRow) {
      const int screenRow = ScreenRowShownAt(windowRow, leftOut);
      EXPECT_GT(screenRow, previous);  // in order, none twice
      EXPECT_NE(screenRow, leftOut);
      EXPECT_EQ(WindowRowOf(screenRow, leftOut), windowRow);
      previous = screenRow;
    }
    // The row left out has no place in the window, which is told as 0.
    if (leftOut != 0) {
      EXPECT_EQ(WindowRowOf(leftOut, leftOut), 0);
    }
  }
  EXPECT_EQ(ScreenRowShownAt(kScreenRows, 0), kScreenRows);
}

}  // namespace
}  // namespace kinreach::platform
