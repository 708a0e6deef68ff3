// A terminal window one row shorter than the 80 x 25 screen: which of the
// screen's rows it leaves out, and how its rows stand for the screen's.
// Plain arithmetic on the screen's cells, apart from any terminal; both
// backends and the mouse go through it (window_rows.cpp).
#pragma once

#include "platform/screen.h"

namespace kinreach::platform {

// The rows of a window one row short of the screen.
inline constexpr int kShortWindowRows = kScreenRows - 1;

// The screen row that a short window leaves out of `page`: the lowest blank
// row that the cursor is not on; when no row is blank, the row farthest
// from the cursor, the upper of two as far, that is not in `kept`, as a
// terminal scrolls its top row away. The cursor's row always stays.
int LeftOutRow(const Page& page, int cursorRow, ScreenRows kept);
// The row left out of the shown page, with the cursor and the rows kept in
// view of the screen model.
int ShownPageLeftOutRow();

// Whether a row holds only blanks on one background colour.
bool RowIsBlank(const Page& page, int row);

// The screen row shown on row `windowRow` of a window that leaves out
// `leftOut`, and the other way round; with `leftOut` 0 the window shows
// every row in its place. A screen row left out has no window row: 0.
int ScreenRowShownAt(int windowRow, int leftOut);
int WindowRowOf(int screenRow, int leftOut);

}  // namespace kinreach::platform
