/*
 * Chooses the screen row a short window drops, and maps rows between window and screen. The row
 * LeftOutRow returns is the `leftOut` both mappings take, and they agree only when given the same
 * one.
 */
#include "platform/window_rows.h"

#include <cstdlib>

namespace kinreach::platform {
namespace {

constexpr int kNoBreakSpace = 255;

// The cells that code page 437 draws empty.
bool ShowsBlank(Cell cell) { return cell.character == ' ' || cell.character == 0 || cell.character == kNoBreakSpace; }

}  // namespace

bool RowIsBlank(const Page& page, int row) {
  // Rows count from 1, cells from 0.
  const auto first = page.begin() + (row - 1) * kScreenColumns;
  const int back = AttributeBackground(first->attribute);
  for (auto cell = first; cell != first + kScreenColumns; ++cell) {
    if (!ShowsBlank(*cell) || AttributeBackground(cell->attribute) != back) return false;
  }
  return true;
}

int LeftOutRow(const Page& page, int cursorRow, ScreenRows kept) {
  for (int row = kScreenRows; row >= 1; --row) {
    if (row != cursorRow && RowIsBlank(page, row)) return row;
  }
  const auto cursor = static_cast<std::size_t>(cursorRow);
  // Bit 0 stands for no row; left set, it would upset the count below.
  kept.reset(0);
  kept.set(cursor);
  if (kept.count() == kScreenRows) kept = ScreenRows().set(cursor);  // all kept: any row but the cursor's
  int farthest = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (kept.test(static_cast<std::size_t>(row))) continue;
    // Strictly farther, so the first found wins: with the cursor on row 13, rows 1 and 25 are both
    // 12 away, and 1 stays.
    if (farthest == 0 || std::abs(row - cursorRow) > std::abs(farthest - cursorRow)) farthest = row;
  }
  return farthest;
}

int ShownPageLeftOutRow() { return LeftOutRow(PageCells(ShownPage()), CursorRow(), RowsKeptInView()); }

int ScreenRowShownAt(int windowRow, int leftOut) {
  // With row 10 left out, window row 9 shows screen row 9, and window row 10 shows 11.
  return leftOut == 0 || windowRow < leftOut ? windowRow : windowRow + 1;
}

int WindowRowOf(int screenRow, int leftOut) {
  if (leftOut == 0 || screenRow < leftOut) return screenRow;
  return screenRow == leftOut ? 0 : screenRow - 1;
}

}  // namespace kinreach::platform
