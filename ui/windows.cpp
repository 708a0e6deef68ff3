#include "ui/windows.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/letter_case.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "ui/bioscall.h"
#include "ui/key_wait.h"
#include "ui/moussubs.h"

namespace kinreach::ui {
namespace {

constexpr int kHighestPage = platform::kVideoPages - 1;

constexpr std::string_view kNotEnoughPages = "Error: Windows - not enough video pages";
constexpr std::string_view kBadTextArray = "Error: Windows - text array dimensioned incorrectly";
constexpr std::string_view kOffScreen = "Error: Windows - part of window is off screen";
constexpr std::string_view kBadEdgeType = "Error: Windows - Edge line type incorrect";
constexpr std::string_view kNoUniqueCharacter = "Error: Windows - No unique character";

// The characters of a window's frame, as code-page-437 codes.
struct EdgeCharacters {
  char topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

constexpr char Cp437(int code) { return static_cast<char>(static_cast<unsigned char>(code)); }

// Indexed by edge type: blanks, single line, double line.
constexpr std::array<EdgeCharacters, 3> kEdgeTable = {{
    {Cp437(32), Cp437(32), Cp437(32), Cp437(32), Cp437(32), Cp437(32)},
    {Cp437(218), Cp437(191), Cp437(192), Cp437(217), Cp437(179), Cp437(196)},
    {Cp437(201), Cp437(187), Cp437(200), Cp437(188), Cp437(186), Cp437(205)},
}};

// Mouse motion, in mickeys, that moves a menu's highlight by one line.
constexpr int kMotionThreshold = 17;

// Where a window lies on the screen, derived from its descriptor and texts.
struct WindowShape {
  int top = 1;
  int left = 1;
  int lineCount = 0;  // n
  int width = 0;      // W, the text width
  int Bottom() const { return top + lineCount + 1; }
  int Right() const { return left + width + 3; }
};

// Ends the program over page 0 with a message at the cursor.
[[noreturn]] void Fail(std::string_view message) {
  platform::SetWritePage(0);
  platform::SetShownPage(0);
  platform::WriteText(message);
  platform::NewLine();
  platform::FatalStop(message);
}

int TextLength(std::string_view text) { return static_cast<int>(text.size()); }

std::string Padded(std::string_view text, int width) {
  std::string padded(text);
  if (TextLength(padded) < width) padded.append(static_cast<std::size_t>(width - TextLength(padded)), ' ');
  return padded;
}

void WriteAt(int row, int column, std::string_view text, int fore, int back) {
  platform::SetColours(fore, back);
  platform::PlaceCursor(row, column);
  platform::SetCursorVisible(false);
  platform::WriteText(text);
}

const std::string& LineText(const TextArray& lines, int index) {
  return lines.lines[static_cast<std::size_t>(index - 1)];
}

WindowShape MeasureWindow(const WindowDescriptor& descriptor, const TextArray& lines, std::string_view title,
                          std::string_view footer) {
  WindowShape shape;
  shape.top = descriptor.row;
  shape.left = descriptor.column;
  shape.lineCount = static_cast<int>(lines.lines.size());
  shape.width = std::max(TextLength(title), TextLength(footer));
  for (const std::string& line : lines.lines) shape.width = std::max(shape.width, TextLength(line));
  return shape;
}

bool FitsScreen(const WindowShape& shape, int screenColumns) {
  return shape.top >= 1 && shape.left >= 1 && shape.Bottom() <= platform::kScreenRows &&
         shape.Right() <= screenColumns;
}

void DrawHorizontalEdge(const WindowDescriptor& d, const WindowShape& shape, int row, char leftCorner,
                        char rightCorner, char horizontal) {
  std::string edge(1, leftCorner);
  edge.append(static_cast<std::size_t>(shape.width + 2), horizontal);
  edge.push_back(rightCorner);
  WriteAt(row, shape.left, edge, d.edgeFore, d.edgeBack);
}

void DrawTextRow(const WindowDescriptor& d, const WindowShape& shape, const EdgeCharacters& edges, int row,
                 std::string_view text) {
  const std::string vertical(1, edges.vertical);
  WriteAt(row, shape.left, vertical, d.edgeFore, d.edgeBack);
  WriteAt(row, shape.left + 1, " " + Padded(text, shape.width) + " ", d.textFore, d.textBack);
  WriteAt(row, shape.Right(), vertical, d.edgeFore, d.edgeBack);
}

// A title or footer centred over the edge; an odd spare column falls to its right.
void DrawCentred(const WindowShape& shape, int row, std::string_view text, int fore, int back) {
  if (text.empty()) return;
  const int column = (2 * shape.left + shape.width + 4 - TextLength(text)) / 2;
  WriteAt(row, column, text, fore, back);
}

void DrawWindow(const WindowDescriptor& d, const WindowShape& shape, const EdgeCharacters& edges,
                const TextArray& lines, std::string_view title, std::string_view footer) {
  DrawHorizontalEdge(d, shape, shape.top, edges.topLeft, edges.topRight, edges.horizontal);
  for (int i = 1; i <= shape.lineCount; ++i) DrawTextRow(d, shape, edges, shape.top + i, LineText(lines, i));
  DrawHorizontalEdge(d, shape, shape.Bottom(), edges.bottomLeft, edges.bottomRight, edges.horizontal);
  DrawCentred(shape, shape.top, title, d.titleFore, d.titleBack);
  DrawCentred(shape, shape.Bottom(), footer, d.footerFore, d.footerBack);
}

// --- Menu selection ---------------------------------------------------------

// The mouse as the menu reads it once a pass: the left button, and the
// cell under the pointer when the terminal says where it is.
struct MouseState {
  bool leftDown = false;
  bool pointerKnown = false;
  int row = 0;
  int column = 0;
  bool SameCell(const MouseState& other) const {
    return pointerKnown == other.pointerKnown && row == other.row && column == other.column;
  }
};

struct MenuState {
  int current = 1;
  int highlighted = 0;  // 0: no line drawn highlighted yet
  int accumulator = 0;  // mouse motion not yet turned into a line move
  std::string keys;     // keys[i - 1] chooses line i
  MouseState lastMouse;  // the pointer where the previous pass saw it
};

// Each line's key: the first character of its text, leading blanks skipped
// and letters as capitals, that no earlier line has taken.
bool BuildKeyString(const TextArray& lines, std::string& keys) {
  keys.clear();
  for (const std::string& line : lines.lines) {
    const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
    bool found = false;
    for (std::size_t i = start; i < line.size() && !found; ++i) {
      const char candidate = platform::AsciiCapital(line[i]);
      if (keys.find(candidate) == std::string::npos) {
        keys.push_back(candidate);
        found = true;
      }
    }
    if (!found) return false;
  }
  return true;
}

void MoveUp(MenuState& menu) {
  if (menu.current > 1) --menu.current;
}

void MoveDown(MenuState& menu, int lineCount) {
  if (menu.current < lineCount) ++menu.current;
}

void DiscardMouseMotion() {
  std::int16_t horizontal = 0, vertical = 0;
  MouseMotion(horizontal, vertical);
}

void ApplyMouseMotion(MenuState& menu, int lineCount) {
  std::int16_t horizontal = 0, vertical = 0;
  MouseMotion(horizontal, vertical);
  menu.accumulator += vertical;
  if (menu.accumulator < -kMotionThreshold) {
    menu.accumulator = 0;
    MoveUp(menu);
  } else if (menu.accumulator > kMotionThreshold) {
    menu.accumulator = 0;
    MoveDown(menu, lineCount);
  }
}

void ApplyKey(MenuState& menu, int lineCount, platform::KeyCode key, std::int16_t& returnCode) {
  if (key == platform::kKeyUp) MoveUp(menu);
  if (key == platform::kKeyDown) MoveDown(menu, lineCount);
  if (key == platform::kKeyEnter) returnCode = static_cast<std::int16_t>(menu.current);
  if (key == platform::kKeyEsc) returnCode = kMenuEscaped;
  if (key >= 1 && key <= 255) {
    const std::size_t position = menu.keys.find(static_cast<char>(static_cast<unsigned char>(key)));
    if (position != std::string::npos) {
      menu.current = static_cast<int>(position) + 1;
      returnCode = static_cast<std::int16_t>(menu.current);
    }
  }
}

MouseState ReadMouse() {
  std::int16_t left = 0, right = 0, x = 0, y = 0;
  MouseButtons(left, right, x, y);
  MouseState mouse;
  mouse.leftDown = left != 0;
  mouse.pointerKnown = x >= 0 && y >= 0;
  if (mouse.pointerKnown) {
    mouse.row = y / kPixelsPerCell + 1;
    mouse.column = x / kPixelsPerCell + 1;
  }
  return mouse;
}

// The menu line whose row lies under the pointer, inside the frame; 0 for none.
int LineUnderPointer(const WindowShape& shape, const MouseState& mouse) {
  if (!mouse.pointerKnown || mouse.column <= shape.left || mouse.column >= shape.Right()) return 0;
  const int line = mouse.row - shape.top;
  return line >= 1 && line <= shape.lineCount ? line : 0;
}

// A terminal says where the pointer is: moving it onto a line makes that
// line current, and the left button chooses the line under the pointer, or
// nothing off the lines. Without a position the button chooses the current
// line, as a mouse that only counts motion does.
void ApplyMouseButtonAndPointer(MenuState& menu, const WindowShape& shape, std::int16_t& returnCode) {
  const MouseState mouse = ReadMouse();
  const int pointed = LineUnderPointer(shape, mouse);
  if (!mouse.SameCell(menu.lastMouse) && pointed != 0) menu.current = pointed;
  menu.lastMouse = mouse;
  if (!mouse.leftDown) return;
  if (!mouse.pointerKnown) {
    returnCode = static_cast<std::int16_t>(menu.current);
  } else if (pointed != 0) {
    menu.current = pointed;
    returnCode = static_cast<std::int16_t>(pointed);
  }
}

void DrawMenuLine(const WindowDescriptor& d, const WindowShape& shape, const TextArray& lines, int index,
                  bool selected) {
  WriteAt(shape.top + index, shape.left + 2, Padded(LineText(lines, index), shape.width),
          selected ? d.selectFore : d.textFore, selected ? d.selectBack : d.textBack);
}

void UpdateHighlight(MenuState& menu, const WindowDescriptor& d, const WindowShape& shape,
                     const TextArray& lines) {
  if (menu.current == menu.highlighted) return;
  if (menu.highlighted != 0) DrawMenuLine(d, shape, lines, menu.highlighted, false);
  DrawMenuLine(d, shape, lines, menu.current, true);
  menu.highlighted = menu.current;
}

void RunMenu(WindowDescriptor& d, const WindowShape& shape, const TextArray& lines) {
  MenuState menu;
  const int n = shape.lineCount;
  if (d.returnCode >= 1 && d.returnCode <= n) menu.current = d.returnCode;
  if (!BuildKeyString(lines, menu.keys)) Fail(kNoUniqueCharacter);

  // The terminal reports the mouse only while a menu waits, so that its own
  // text selection works everywhere else.
  platform::SetMouseReporting(true);
  DiscardMouseMotion();
  d.returnCode = 0;
  while (d.returnCode == 0) {
    ApplyMouseMotion(menu, n);
    ApplyKey(menu, n, KeyInCapitals(PollKeyCode()), d.returnCode);
    ApplyMouseButtonAndPointer(menu, shape, d.returnCode);
    UpdateHighlight(menu, d, shape, lines);
  }
  platform::SetMouseReporting(false);
}

}  // namespace

void OpenWindow(WindowDescriptor& descriptor, const TextArray& lines, std::string_view title,
                std::string_view footer) {
  std::int16_t mode = 0, columns = 0, page = 0;
  GetVideoState(mode, columns, page);
  const int cursorRow = platform::CursorRow();
  const int cursorColumn = platform::CursorColumn();
  if (page + 1 > kHighestPage) Fail(kNotEnoughPages);

  const int windowPage = page + 1;
  platform::CopyPage(page, windowPage);
  platform::SetWritePage(windowPage);

  if (lines.firstIndex != 1 || lines.LastIndex() < 1) Fail(kBadTextArray);
  const WindowShape shape = MeasureWindow(descriptor, lines, title, footer);
  if (!FitsScreen(shape, columns)) Fail(kOffScreen);
  if (descriptor.edgeType < 0 || descriptor.edgeType >= static_cast<int>(kEdgeTable.size())) Fail(kBadEdgeType);

  DrawWindow(descriptor, shape, kEdgeTable[static_cast<std::size_t>(descriptor.edgeType)], lines, title, footer);
  platform::SetShownPage(windowPage);

  if (descriptor.action == kActionWaitKey) {
    descriptor.returnCode = WaitKeyCode();
  } else if (descriptor.action == kActionMenu) {
    RunMenu(descriptor, shape, lines);
  } else {
    descriptor.returnCode = 0;
  }
  platform::PlaceCursor(cursorRow, cursorColumn);
  platform::SetCursorVisible(false);
}

void CloseWindow() {
  std::int16_t mode = 0, columns = 0, page = 0;
  GetVideoState(mode, columns, page);
  if (page <= 0) return;
  platform::SetWritePage(page - 1);
  platform::SetShownPage(page - 1);
}

platform::KeyCode PollKeyCode() { return platform::TakeKey(); }

}  // namespace kinreach::ui
