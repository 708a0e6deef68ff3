/*
 * Keeps the text screen in memory: pages of character cells, a cursor, the colours for the next
 * write and the rows scrolled off each page. It all sits in one object reached through Video(), so
 * the whole process shares it, and one cursor serves every page. Text goes to the write page,
 * which may differ from the shown one. Changes that can alter the view raise a version number,
 * which tells a reader when to draw again.
 */
#include "platform/screen.h"

#include <algorithm>
#include <deque>

namespace kinreach::platform {
namespace {

struct VideoState {
  std::array<Page, kVideoPages> pages{};
  std::array<std::deque<Row>, kVideoPages> scrolledOff;
  std::array<bool, kVideoPages> scrolledOffDropped{};  // rows went past the limit
  int writePage = 0;
  int shownPage = 0;
  int row = 1;
  int column = 1;
  bool wrapPending = false;  // the last write filled column 80
  bool cursorVisible = true;
  int firstScanLine = 6;
  int lastScanLine = 7;
  std::uint8_t attribute = 0x07;
  ScreenRows keptInView;
  std::uint64_t shownVersion = 0;
};

VideoState& Video() {
  static VideoState video;
  return video;
}

int ClampPage(int page) { return std::clamp(page, 0, kVideoPages - 1); }

std::size_t CellIndex(int row, int column) {
  // Rows and columns count from 1: row 2, column 1 gives index 80. Callers must keep both in
  // range, as nothing is checked here.
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

void Changed(int page) {
  if (page == Video().shownPage) ++Video().shownVersion;
}

void ForgetScrolledOffRows(int page) {
  Video().scrolledOff[page].clear();
  Video().scrolledOffDropped[page] = false;
}

void KeepScrolledOffRow(int pageNumber, const Page& page) {
  std::deque<Row>& kept = Video().scrolledOff[pageNumber];
  // At the limit the oldest row makes way for the new one, and the flag records that the history
  // is no longer complete.
  if (kept.size() == static_cast<std::size_t>(kScrollBackLimit)) {
    kept.pop_front();
    Video().scrolledOffDropped[pageNumber] = true;
  }
  Row& row = kept.emplace_back();
  std::copy(page.begin(), page.begin() + kScreenColumns, row.begin());
}

void ScrollUp(int pageNumber, std::uint8_t attribute) {
  Page& page = Video().pages[pageNumber];
  // The top row must be saved before the copy below overwrites it.
  KeepScrolledOffRow(pageNumber, page);
  std::copy(page.begin() + kScreenColumns, page.end(), page.begin());
  std::fill(page.end() - kScreenColumns, page.end(), Cell{' ', attribute});
}

void AdvanceRow() {
  VideoState& v = Video();
  if (v.row < kScreenRows) {
    ++v.row;
  } else {
    ScrollUp(v.writePage, v.attribute);
    Changed(v.writePage);
  }
  v.column = 1;
  v.wrapPending = false;
}

}  // namespace

std::uint8_t MakeAttribute(int fore, int back) {
  // Foreground 30 is colour 14 with blinking; with background 1 it gives 0x9E. CurrentForeground
  // turns that back into 30.
  const int blink = (fore & 16) ? 0x80 : 0;
  return static_cast<std::uint8_t>((fore & 15) | ((back & 7) << 4) | blink);
}
int AttributeForeground(std::uint8_t attribute) { return attribute & 15; }
int AttributeBackground(std::uint8_t attribute) { return (attribute >> 4) & 7; }
bool AttributeBlinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

void SetTextMode() {
  VideoState& v = Video();
  // The version survives the reset and goes up, so a reader holding an older number cannot take
  // the fresh screen for one already drawn.
  const std::uint64_t version = v.shownVersion;
  v = VideoState{};
  for (Page& page : v.pages) page.fill(Cell{});
  v.shownVersion = version + 1;
}

void SetWritePage(int page) { Video().writePage = ClampPage(page); }
void SetShownPage(int page) {
  Video().shownPage = ClampPage(page);
  ++Video().shownVersion;
}
int WritePage() { return Video().writePage; }
int ShownPage() { return Video().shownPage; }

void CopyPage(int from, int to) {
  VideoState& v = Video();
  v.pages[ClampPage(to)] = v.pages[ClampPage(from)];
  ForgetScrolledOffRows(ClampPage(to));
  Changed(ClampPage(to));
}

void SetColours(int fore, int back) { Video().attribute = MakeAttribute(fore, back); }
int CurrentForeground() {
  const std::uint8_t a = Video().attribute;
  return AttributeForeground(a) + (AttributeBlinks(a) ? 16 : 0);
}
int CurrentBackground() { return AttributeBackground(Video().attribute); }

void ClearScreen() {
  VideoState& v = Video();
  v.pages[v.writePage].fill(Cell{' ', v.attribute});
  ForgetScrolledOffRows(v.writePage);
  v.row = 1;
  v.column = 1;
  v.wrapPending = false;
  Changed(v.writePage);
}

void PlaceCursor(int row, int column) {
  VideoState& v = Video();
  // Positions out of range are pulled to the edge: row 0, column 99 becomes row 1, column 80.
  // Dropping a pending wrap makes the next character land exactly here.
  v.row = std::clamp(row, 1, kScreenRows);
  v.column = std::clamp(column, 1, kScreenColumns);
  v.wrapPending = false;
  ++v.shownVersion;
}

void SetCursorVisible(bool visible) {
  Video().cursorVisible = visible;
  ++Video().shownVersion;
}
bool CursorVisible() { return Video().cursorVisible; }

void SetCursorShape(int firstScanLine, int lastScanLine) {
  Video().firstScanLine = firstScanLine;
  Video().lastScanLine = lastScanLine;
  ++Video().shownVersion;
}
int CursorFirstScanLine() { return Video().firstScanLine; }
int CursorLastScanLine() { return Video().lastScanLine; }
int CursorRow() { return Video().row; }
int CursorColumn() { return Video().column; }

void SetRowsKeptInView(ScreenRows rows) {
  Video().keptInView = rows;
  ++Video().shownVersion;
}
ScreenRows RowsKeptInView() { return Video().keptInView; }

void WriteText(std::string_view text) {
  VideoState& v = Video();
  for (char c : text) {
    // The move to the next row waits for another character, so filling row 25 up to column 80 does
    // not scroll, but one character more does. Control characters are not acted on: a line feed
    // takes up a cell like any other.
    if (v.wrapPending) AdvanceRow();
    v.pages[v.writePage][CellIndex(v.row, v.column)] = Cell{static_cast<std::uint8_t>(c), v.attribute};
    if (v.column < kScreenColumns) {
      ++v.column;
    } else {
      v.wrapPending = true;
    }
  }
  if (!text.empty()) Changed(v.writePage);
  ++v.shownVersion;  // the cursor moved
}

void NewLine() {
  // After a row filled to column 80 this uses up the pending wrap, so the cursor goes down one
  // row, not two.
  AdvanceRow();
  ++Video().shownVersion;
}

const Page& PageCells(int page) { return Video().pages[ClampPage(page)]; }

Cell CellAt(int page, int row, int column) {
  return PageCells(page)[CellIndex(std::clamp(row, 1, kScreenRows), std::clamp(column, 1, kScreenColumns))];
}

std::string RowText(int page, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) {
    text.push_back(static_cast<char>(CellAt(page, row, column).character));
  }
  return text;
}

int ScrolledOffRows(int page) { return static_cast<int>(Video().scrolledOff[ClampPage(page)].size()); }

bool ScrolledOffRowsDropped(int page) { return Video().scrolledOffDropped[ClampPage(page)]; }

const Row& ScrolledOffRow(int page, int index) {
  static const Row kBlankRow{};
  const std::deque<Row>& kept = Video().scrolledOff[ClampPage(page)];
  // Index 0 is the oldest row kept. The blank row is static, so the reference returned for an
  // index out of range stays valid.
  if (index < 0 || static_cast<std::size_t>(index) >= kept.size()) return kBlankRow;
  return kept[static_cast<std::size_t>(index)];
}

std::uint64_t ShownScreenVersion() { return Video().shownVersion; }

}  // namespace kinreach::platform
