// The PC colour text screen, kept in memory: eight video pages of 25 rows by
// 80 columns, each cell a code-page-437 character and a colour attribute.
// One page is written to and one is shown; the terminal backend draws the
// shown page, tests read the pages directly.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace kinreach::platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kVideoPages = 8;
inline constexpr int kTextMode = 3;  // the 80-column colour text mode

// The colour attribute of a cell, as the PC keeps it: foreground in bits 0-3,
// background in bits 4-6, blink in bit 7.
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

using Page = std::array<Cell, kScreenRows * kScreenColumns>;
using Row = std::array<Cell, kScreenColumns>;
// A set of screen rows: bit r for row r, 1 to 25.
using ScreenRows = std::bitset<kScreenRows + 1>;

// Each page keeps the rows that scroll off its top, oldest first, so that a
// long report can be read back; past this many the oldest are dropped.
inline constexpr int kScrollBackLimit = 40000;

// Attribute byte from a foreground 0-15 (16-31 blink) and a background 0-7.
std::uint8_t MakeAttribute(int fore, int back);
int AttributeForeground(std::uint8_t attribute);  // 0-15
int AttributeBackground(std::uint8_t attribute);  // 0-7
bool AttributeBlinks(std::uint8_t attribute);

// Screen operations. Rows and columns count from 1.
void SetTextMode();  // all pages blank, page 0 written and shown, 7 on 0, cursor 1,1
void SetWritePage(int page);
void SetShownPage(int page);
int WritePage();
int ShownPage();
void CopyPage(int from, int to);  // the cells only; `to` forgets its scrolled-off rows
void SetColours(int fore, int back);
int CurrentForeground();
int CurrentBackground();
// The written page, in the current colours, its scrolled-off rows forgotten;
// cursor to 1,1.
void ClearScreen();
void PlaceCursor(int row, int column);
void SetCursorVisible(bool visible);
bool CursorVisible();
void SetCursorShape(int firstScanLine, int lastScanLine);
int CursorFirstScanLine();
int CursorLastScanLine();
int CursorRow();
int CursorColumn();
// The rows that a window one row short of the screen keeps in view while
// they hold anything (window_rows.h); none after SetTextMode.
void SetRowsKeptInView(ScreenRows rows);
ScreenRows RowsKeptInView();
// Writes code-page-437 text at the cursor in the current colours. Every byte
// is a glyph. Text wraps after column 80 and scrolls the page at the bottom.
void WriteText(std::string_view text);
void NewLine();  // to column 1 of the next row, scrolling at the bottom

const Page& PageCells(int page);
Cell CellAt(int page, int row, int column);
// The characters of one row of a page, trailing blanks kept.
std::string RowText(int page, int row);
// The rows that scrolled off the top of a page since it was last cleared,
// set by SetTextMode or copied onto; index 0 is the oldest kept, an index
// outside them gives a blank row.
int ScrolledOffRows(int page);
const Row& ScrolledOffRow(int page, int index);
// Whether the oldest of those rows have been dropped at the limit.
bool ScrolledOffRowsDropped(int page);
// Bumped by every change that can alter what the shown page looks like.
std::uint64_t ShownScreenVersion();

}  // namespace kinreach::platform
