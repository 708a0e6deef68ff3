// The shown page on the terminal: code-page-437 glyphs, the PC colours on
// the terminal's colours, the cursor, and the notice for a small window.
#include "platform/terminal_backend.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen.h"
#include "platform/terminal_layout.h"
#include "platform/window_rows.h"

namespace kinreach::platform {
namespace {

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
  SetUpControls();
  SetUpColours();
  if (!KeyString("Ss").empty()) {
    underlineCursor_ = ControlString("Ss", kSteadyUnderline);
    blockCursor_ = ControlString("Ss", kSteadyBlock);
  }
}

void TerminalBackend::Painter::SetUpControls() {
  moveTemplate_ = KeyString("cup");
  clear_ = ControlString("clear");
  defaultStyle_ = ControlString("sgr0") + ControlString("op");
  bold_ = ControlString("bold");
  blink_ = ControlString("blink");
  reverse_ = ControlString("rev");
  hideCursor_ = ControlString("civis");
  showCursor_ = ControlString("cnorm");
  lastCellScrolls_ = TerminalFlag("am") && !TerminalFlag("xenl");
  marginsOff_ = ControlString("rmam");
  marginsOn_ = ControlString("smam");
  insertCharacter_ = KeyString("ich1").empty() ? ControlString("ich", 1) : ControlString("ich1");
  insertModeOn_ = ControlString("smir");
  insertModeOff_ = ControlString("rmir");
}

// The ANSI colour capabilities number red 1 and blue 4, the older ones as
// the PC does; the terminal needs a foreground and a background, and pairs
// enough for the screen's colours beside its own.
void TerminalBackend::Painter::SetUpColours() {
  colourMode_ = ColourMode::Monochrome;
  const bool ansi = !KeyString("setaf").empty() && !KeyString("setab").empty();
  const bool pc = !KeyString("setf").empty() && !KeyString("setb").empty();
  const int colours = TerminalNumber("colors");
  colourPairs_ = TerminalNumber("pairs");
  if (colours <= 0 || colourPairs_ <= 0 || (!ansi && !pc)) return;
  for (const ColourMode mode : {ColourMode::Sixteen, ColourMode::Eight}) {
    const int foregrounds = mode == ColourMode::Sixteen ? kForegrounds : 8;
    if (colours < foregrounds || colourPairs_ < foregrounds * kBackgrounds) continue;
    colourMode_ = mode;
    for (int colour = 0; colour < foregrounds; ++colour) {
      const int number = ansi ? AnsiColour(colour) : colour;
      foreground_[static_cast<std::size_t>(colour)] = ControlString(ansi ? "setaf" : "setf", number);
      if (colour < kBackgrounds) {
        background_[static_cast<std::size_t>(colour)] = ControlString(ansi ? "setab" : "setb", number);
      }
    }
    return;
  }
}

// Pairs are counted as the screen first uses their colours: the program uses
// a handful of the 128 combinations, so even a terminal of 64 pairs keeps
// pair 0 free for its own colours. Should the pairs run out, the terminal's
// own colours stand in.
int TerminalBackend::Painter::ColourPair(int fore, int back) {
  const int foregrounds = colourMode_ == ColourMode::Sixteen ? kForegrounds : 8;
  short& pair = pairOf_[static_cast<std::size_t>(back * foregrounds + fore)];
  if (pair == 0 && nextPair_ < colourPairs_) pair = static_cast<short>(nextPair_++);
  return pair;
}

const std::string& TerminalBackend::Painter::CellStyle(std::uint8_t attribute) {
  std::string& style = styleOf_[attribute];
  if (style.empty()) style = MakeCellStyle(attribute);
  return style;
}

std::string TerminalBackend::Painter::MakeCellStyle(std::uint8_t attribute) {
  int fore = AttributeForeground(attribute);
  const int back = AttributeBackground(attribute);
  std::string style = defaultStyle_;
  if (AttributeBlinks(attribute)) style += blink_;
  bool colours = false;
  switch (colourMode_) {
    case ColourMode::Sixteen:
      colours = ColourPair(fore, back) != 0;
      break;
    case ColourMode::Eight:
      if ((fore & kIntensityBit) != 0) style += bold_;
      fore &= ~kIntensityBit;
      colours = ColourPair(fore, back) != 0;
      break;
    case ColourMode::Monochrome:
      if (Lightness(back) > Lightness(fore)) style += reverse_;
      if ((fore & kIntensityBit) != 0) style += bold_;
      break;
  }
  if (colours) {
    style += foreground_[static_cast<std::size_t>(fore)];
    style += background_[static_cast<std::size_t>(back)];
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
  clearPending_ = true;
  cursorVisibility_ = -1;
  cursorShape_ = CursorShape::Unknown;
  style_ = nullptr;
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
  if (!CursorVisible()) ShowCursor(0);  // before the cells, so that it does not run over them
  if (clearPending_) ClearWindow();
  const Page& page = PageCells(ShownPage());
  for (int row = 0; row < kScreenRows; ++row) {
    if (row + 1 != leftOut_) PaintRow(page, row);
  }
  drawn_ = page;
  drawnValid_ = true;
  drawnVersion_ = version;
  PaintCursor();
  SendFrame();
}

// The row's cells from its first changed one to its last, or the whole row
// when the terminal's copy is not known.
void TerminalBackend::Painter::PaintRow(const Page& page, int row) {
  const auto cells = page.begin() + row * kScreenColumns;
  const auto drawn = drawn_.begin() + row * kScreenColumns;
  int first = 0;
  int end = kScreenColumns;
  if (drawnValid_) {
    while (first < end && cells[first] == drawn[first]) ++first;
    while (end > first && cells[end - 1] == drawn[end - 1]) --end;
    if (first == end) return;
  }
  const int windowRow = origin_.row + WindowRowOf(row + 1, leftOut_) - 1;
  const bool lastCell = lastCellScrolls_ && windowRow == rows_ - 1 && origin_.column + end == columns_;
  if (lastCell) --end;
  MoveTo(windowRow, origin_.column + first);
  for (int column = first; column < end; ++column) PaintCell(cells[column]);
  if (lastCell) PaintLastCell(cells[kScreenColumns - 2], cells[kScreenColumns - 1]);
}

void TerminalBackend::Painter::PaintCell(Cell cell) {
  UseStyle(CellStyle(cell.attribute));
  AppendUtf8(frame_, Cp437Glyph(cell.character));
}

// The window's last cell on a terminal whose automatic margins would scroll
// the window once it is written: with the margins off while it is written,
// or else written in the cell before it and pushed into place by the one
// before it, inserted. A terminal that can do neither leaves it blank.
void TerminalBackend::Painter::PaintLastCell(Cell before, Cell last) {
  const int row = rows_ - 1;
  const int column = columns_ - 1;
  if (!marginsOff_.empty() && !marginsOn_.empty()) {
    MoveTo(row, column);
    frame_ += marginsOff_;
    PaintCell(last);
    frame_ += marginsOn_;
    return;
  }
  if (insertCharacter_.empty() && (insertModeOn_.empty() || insertModeOff_.empty())) return;
  MoveTo(row, column - 1);
  PaintCell(last);
  MoveTo(row, column - 1);
  if (!insertCharacter_.empty()) {
    frame_ += insertCharacter_;
    PaintCell(before);
  } else {
    frame_ += insertModeOn_;
    PaintCell(before);
    frame_ += insertModeOff_;
  }
}

void TerminalBackend::Painter::PaintCursor() {
  MoveTo(origin_.row + WindowRowOf(std::clamp(CursorRow(), 1, kScreenRows), leftOut_) - 1,
         origin_.column + std::clamp(CursorColumn(), 1, kScreenColumns) - 1);
  if (!CursorVisible()) return;
  ShowCursor(1);
  SendCursorShape(CursorFirstScanLine() >= kUnderlineFromScanLine ? CursorShape::Underline : CursorShape::Block);
}

void TerminalBackend::Painter::ShowCursor(int visibility) {
  if (visibility == cursorVisibility_) return;
  frame_ += visibility == 0 ? hideCursor_ : showCursor_;
  cursorVisibility_ = visibility;
  cursorShape_ = CursorShape::Unknown;  // some terminals reset the shape with the cursor
}

void TerminalBackend::Painter::SendCursorShape(CursorShape shape) {
  if (underlineCursor_.empty() || shape == cursorShape_) return;
  frame_ += shape == CursorShape::Underline ? underlineCursor_ : blockCursor_;
  cursorShape_ = shape;
}

void TerminalBackend::Painter::UseStyle(const std::string& style) {
  if (style_ == &style) return;
  frame_ += style;
  style_ = &style;
}

void TerminalBackend::Painter::MoveTo(int row, int column) { frame_ += ControlWith(moveTemplate_, row, column); }

// In the terminal's own colours, as the margin round the screen stays.
void TerminalBackend::Painter::ClearWindow() {
  UseStyle(defaultStyle_);
  frame_ += clear_;
  clearPending_ = false;
}

void TerminalBackend::Painter::SendFrame() {
  WriteAll(fd_, frame_);
  frame_.clear();
}

void TerminalBackend::Painter::PaintNotice() {
  if (noticeShown_) return;
  ShowCursor(0);
  ClearWindow();
  const std::vector<std::string> lines = SizeNoticeLines(rows_, columns_);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    MoveTo(static_cast<int>(row), 0);
    frame_ += lines[row];
  }
  SendFrame();
  noticeShown_ = true;
}

std::string TerminalBackend::Painter::CursorShapeReset() const {
  return underlineCursor_.empty() ? std::string() : std::string(kDefaultCursorStyle);
}

}  // namespace kinreach::platform
