// The shown page on the terminal: code-page-437 glyphs, the PC colours on
// the terminal's colours, the cursor, and the notice for a small window.
#include "platform/terminal_backend.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen.h"
#include "platform/terminal_layout.h"
#include "platform/window_rows.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace kinreach::platform {
namespace {

static_assert(std::is_unsigned_v<attr_t> && sizeof(attr_t) <= sizeof(unsigned));

constexpr int kIntensityBit = 8;
// The scan line from which a cursor counts as an underline: the insert
// cursor covers lines 6-7, the overtype cursor 1-7.
constexpr int kUnderlineFromScanLine = 4;
// DECSCUSR styles.
constexpr int kSteadyBlock = 2;
constexpr int kSteadyUnderline = 4;
constexpr std::string_view kDefaultCursorStyle = "\x1b[0 q";

// PC colour numbers carry red in bit 2 and blue in bit 0; ANSI numbers the
// other way round. Intensity is bit 3 in both.
int AnsiColour(int pcColour) {
  return ((pcColour & 1) << 2) | (pcColour & 2) | ((pcColour & 4) >> 2) | (pcColour & kIntensityBit);
}

// How light a PC colour looks, to tell on a terminal without colours which
// of a cell's two colours is the light one.
int Lightness(int pcColour) {
  const int boost = (pcColour & kIntensityBit) != 0 ? 1 : 0;
  const int red = ((pcColour & 4) != 0 ? 2 : 0) + boost;
  const int green = ((pcColour & 2) != 0 ? 2 : 0) + boost;
  const int blue = ((pcColour & 1) != 0 ? 2 : 0) + boost;
  return 3 * red + 6 * green + blue;
}

}  // namespace

void TerminalBackend::Painter::SetUp(int fd) {
  fd_ = fd;
  SetUpColours();
  if (!KeyString("Ss").empty()) {
    underlineCursor_ = ControlString("Ss", kSteadyUnderline);
    blockCursor_ = ControlString("Ss", kSteadyBlock);
  }
}

void TerminalBackend::Painter::SetUpColours() {
  colourMode_ = ColourMode::Monochrome;
  if (!has_colors() || start_color() == ERR) return;
  for (const ColourMode mode : {ColourMode::Sixteen, ColourMode::Eight}) {
    const int foregrounds = mode == ColourMode::Sixteen ? 16 : 8;
    const int pairs = foregrounds * kBackgrounds;
    if (COLORS < foregrounds || COLOR_PAIRS < pairs) continue;
    colourMode_ = mode;
    // Pair 0 is the terminal's own colours, for the margin round the screen
    // and the notice.
    use_default_colors();
    pairOf_.fill(0);
    nextPair_ = 1;
    return;
  }
}

// Pairs are made as the screen first uses their colours: the program uses a
// handful of the 128 combinations, so even a terminal of 64 pairs keeps pair
// 0 free for its own colours. Should the pairs run out, the terminal's own
// colours stand in.
int TerminalBackend::Painter::ColourPair(int fore, int back) {
  const int foregrounds = colourMode_ == ColourMode::Sixteen ? 16 : 8;
  short& pair = pairOf_[static_cast<std::size_t>(back * foregrounds + fore)];
  if (pair == 0 && nextPair_ < COLOR_PAIRS) {
    pair = static_cast<short>(nextPair_++);
    init_pair(pair, static_cast<short>(AnsiColour(fore)), static_cast<short>(AnsiColour(back)));
  }
  return pair;
}

unsigned TerminalBackend::Painter::CellStyle(std::uint8_t attribute, short& pair) {
  const int fore = AttributeForeground(attribute);
  const int back = AttributeBackground(attribute);
  attr_t style = AttributeBlinks(attribute) ? A_BLINK : A_NORMAL;
  pair = 0;
  switch (colourMode_) {
    case ColourMode::Sixteen:
      pair = static_cast<short>(ColourPair(fore, back));
      break;
    case ColourMode::Eight:
      pair = static_cast<short>(ColourPair(fore & ~kIntensityBit, back));
      if ((fore & kIntensityBit) != 0) style |= A_BOLD;
      break;
    case ColourMode::Monochrome:
      if (Lightness(back) > Lightness(fore)) style |= A_REVERSE;
      if ((fore & kIntensityBit) != 0) style |= A_BOLD;
      break;
  }
  return style;
}

void TerminalBackend::Painter::Resized(int rowCount, int columnCount) {
  rows_ = rowCount;
  columns_ = columnCount;
  tooSmall_ = WindowTooSmall(rows_, columns_);
  shortWindow_ = !tooSmall_ && rows_ < kScreenRows;
  origin_ = CentredOrigin(rows_, columns_);
  noticeShown_ = false;
  drawnValid_ = false;
  cursorVisibility_ = -1;
  cursorShape_ = CursorShape::Unknown;
  werase(stdscr);
  clearok(curscr, TRUE);
}

void TerminalBackend::Painter::Paint() {
  if (tooSmall_) {
    PaintNotice();
    return;
  }
  const std::uint64_t version = ShownScreenVersion();
  if (drawnValid_ && version == drawnVersion_) return;
  const int leftOut = shortWindow_ ? ShownPageLeftOutRow() : 0;
  if (leftOut != leftOut_) drawnValid_ = false;  // the rows below it move
  leftOut_ = leftOut;
  const Page& page = PageCells(ShownPage());
  for (int row = 0; row < kScreenRows; ++row) {
    const auto first = page.begin() + row * kScreenColumns;
    if (row + 1 == leftOut_) continue;
    if (!drawnValid_ || !std::equal(first, first + kScreenColumns, drawn_.begin() + row * kScreenColumns)) {
      PaintRow(page, row);
    }
  }
  drawn_ = page;
  drawnValid_ = true;
  drawnVersion_ = version;
  PaintCursor();
  wnoutrefresh(stdscr);
  doupdate();
  if (CursorVisible()) {
    SendCursorShape(CursorFirstScanLine() >= kUnderlineFromScanLine ? CursorShape::Underline : CursorShape::Block);
  }
}

void TerminalBackend::Painter::PaintRow(const Page& page, int row) {
  cchar_t cells[kScreenColumns];
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell cell = page[row * kScreenColumns + column];
    short pair = 0;
    const attr_t style = CellStyle(cell.attribute, pair);
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437Glyph(cell.character)), L'\0'};
    setcchar(&cells[column], text, style, pair, nullptr);
  }
  mvwadd_wchnstr(stdscr, origin_.row + WindowRowOf(row + 1, leftOut_) - 1, origin_.column, cells, kScreenColumns);
}

void TerminalBackend::Painter::PaintCursor() {
  ShowCursor(CursorVisible() ? 1 : 0);
  wmove(stdscr, origin_.row + WindowRowOf(std::clamp(CursorRow(), 1, kScreenRows), leftOut_) - 1,
        origin_.column + std::clamp(CursorColumn(), 1, kScreenColumns) - 1);
}

void TerminalBackend::Painter::ShowCursor(int visibility) {
  if (visibility == cursorVisibility_) return;
  // Unknown after a redraw: the terminal's cursor may differ from what
  // ncurses last set, and ncurses sends nothing for the same setting again.
  if (cursorVisibility_ < 0) curs_set(1 - visibility);
  curs_set(visibility);
  cursorVisibility_ = visibility;
  cursorShape_ = CursorShape::Unknown;  // some terminals reset the shape with the cursor
}

void TerminalBackend::Painter::SendCursorShape(CursorShape shape) {
  if (underlineCursor_.empty() || shape == cursorShape_) return;
  WriteAll(fd_, shape == CursorShape::Underline ? underlineCursor_ : blockCursor_);
  cursorShape_ = shape;
}

void TerminalBackend::Painter::PaintNotice() {
  if (noticeShown_) return;
  werase(stdscr);
  const std::vector<std::string> lines = SizeNoticeLines(rows_, columns_);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    mvwaddstr(stdscr, static_cast<int>(row), 0, lines[row].c_str());
  }
  ShowCursor(0);
  wnoutrefresh(stdscr);
  doupdate();
  noticeShown_ = true;
}

std::string TerminalBackend::Painter::CursorShapeReset() const {
  return underlineCursor_.empty() ? std::string() : std::string(kDefaultCursorStyle);
}

}  // namespace kinreach::platform
