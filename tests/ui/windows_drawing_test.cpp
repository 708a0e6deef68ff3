// How OpenWindow draws a window and the faults in its arguments that end the
// program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/window_test_support.h"

namespace kinreach::ui {
namespace {

using platform::CellAt;
using platform::MemoryBackend;
using namespace test;

// The step through unsigned char gives codes above 127 the same byte whether char is signed or
// not. Comparisons with a cell's character cast back to std::uint8_t for the same reason.
constexpr char Code(int cp437) { return static_cast<char>(static_cast<unsigned char>(cp437)); }

// Frame characters per edge type, in the order top-left, top-right,
// bottom-left, bottom-right, vertical, horizontal.
struct EdgeCase {
  int edgeType;
  // Six characters, in the order of the indexes that FrameCharacter uses.
  std::string frame;
};
// Edge type 0 has a frame of six blanks: it still takes up its cells and has the edge colours, so
// the window's size is the same for all three types.
const std::vector<EdgeCase> kEdgeCases = {
    {0, "      "},
    {1, {Code(218), Code(191), Code(192), Code(217), Code(179), Code(196)}},
    {2, {Code(201), Code(187), Code(200), Code(188), Code(186), Code(205)}},
};

// Turns a symbol of the picture into the character expected on the screen. Other symbols stand for
// themselves, so the texts in a picture must not contain any of these six.
char FrameCharacter(char symbol, const std::string& frame) {
  switch (symbol) {
    case '<': return frame[0];
    case '>': return frame[1];
    case '[': return frame[2];
    case ']': return frame[3];
    case '|': return frame[4];
    case '-': return frame[5];
    default: return symbol;
  }
}

// 'e' is edge, 't' text and 'T' title. Any other letter counts as footer, so a slip in the parts
// table shows up as a footer colour.
std::uint8_t PartAttribute(char part) {
  switch (part) {
    case 'e': return kEdge.Attribute();
    case 't': return kText.Attribute();
    case 'T': return kTitle.Attribute();
    default: return kFooter.Attribute();
  }
}

TEST(WindowDrawing, DrawsEveryCellOfASmallWindowForEachEdgeType) {
  // A window at row 3, column 5 with lines "Ab" and "Cde", title "T" and
  // footer "F": frame symbols and the colour part of every cell.
  const std::vector<std::string> picture = {
      "<--T-->",
      "| Ab  |",
      "| Cde |",
      "[--F--]",
  };
  // Laid over the picture cell by cell, so both need the same 4 rows of 7 columns: 2 lines plus 2
  // frame rows, and 3 text columns plus 2 margins and 2 frame columns.
  const std::vector<std::string> parts = {
      "eeeTeee",
      "ettttte",
      "ettttte",
      "eeeFeee",
  };
  for (const EdgeCase& edge : kEdgeCases) {
    SCOPED_TRACE(edge.edgeType);
    MemoryBackend backend;
    // Each row has its own letter, so a cell copied from the wrong row would not match page 0.
    FillBaseScreen();
    WindowDescriptor d = MakeDescriptor(kActionDraw, edge.edgeType, 3, 5);
    OpenWindow(d, Lines({"Ab", "Cde"}), "T", "F");

    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 7; ++c) {
        const platform::Cell cell = CellAt(1, 3 + r, 5 + c);
        EXPECT_EQ(cell.character, static_cast<std::uint8_t>(FrameCharacter(picture[r][c], edge.frame)))
            << "row " << 3 + r << " column " << 5 + c;
        EXPECT_EQ(cell.attribute, PartAttribute(parts[r][c])) << "row " << 3 + r << " column " << 5 + c;
      }
    }
    // The ring of cells around the window still shows the screen below.
    for (int row = 2; row <= 7; ++row) {
      // The window covers rows 3 to 6 and columns 5 to 11, so columns 4 and 12 here and rows 2 and
      // 7 below are the first cells outside it.
      EXPECT_EQ(CellAt(1, row, 4), CellAt(0, row, 4));
      EXPECT_EQ(CellAt(1, row, 12), CellAt(0, row, 12));
    }
    for (int column = 4; column <= 12; ++column) {
      EXPECT_EQ(CellAt(1, 2, column), CellAt(0, 2, column));
      EXPECT_EQ(CellAt(1, 7, column), CellAt(0, 7, column));
    }
  }
}

TEST(WindowDrawing, DrawsOnTheHiddenPageAndThenShowsItWhole) {
  MemoryBackend backend;
  FillBaseScreen();
  const platform::Page before = platform::PageCells(0);
  WindowDescriptor d = MakeDescriptor(kActionDraw, 2, 4, 10);
  OpenWindow(d, Lines({"Line one", "Line two"}), "Title", "");

  // Page 0 is compared as a whole: drawing must not touch the page that was shown while the window
  // was being built.
  EXPECT_EQ(platform::PageCells(0), before);
  EXPECT_TRUE(PageIsShownAndWritten(1));
  EXPECT_EQ(MemoryBackend::ShownText(5, 12, 8), "Line one");

  // A second window over the first copies page 1 and leaves it untouched.
  const platform::Page firstWindow = platform::PageCells(1);
  WindowDescriptor d2 = MakeDescriptor(kActionDraw, 1, 12, 30);
  OpenWindow(d2, Lines({"Above"}), "", "");
  EXPECT_EQ(platform::PageCells(1), firstWindow);
  EXPECT_TRUE(PageIsShownAndWritten(2));
  // Page 2 began as a copy of page 1, so the first window can still be seen beside the second.
  EXPECT_EQ(MemoryBackend::ShownText(5, 12, 8), "Line one");
  EXPECT_EQ(MemoryBackend::ShownText(13, 32, 5), "Above");
}

TEST(WindowDrawing, CentresTitleAndFooterWithAnOddSpareColumnToTheRight) {
  // Window at column 5 with one line of 4 characters: columns 5 to 12.
  struct Case {
    std::string text;
    int column;
  };
  // The window is 4 + 4 = 8 columns wide, and half of the spare columns, rounded down, go to the
  // left. For "a" 7 are spare, 3 go left and the text starts at 5 + 3 = 8; for "abc" 5 are spare,
  // 2 go left and it starts at 7.
  const std::vector<Case> cases = {{"a", 8}, {"ab", 8}, {"abc", 7}, {"abcd", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MemoryBackend backend;
    WindowDescriptor d = MakeDescriptor(kActionDraw, 1, 2, 5);
    OpenWindow(d, Lines({"wxyz"}), c.text, c.text);
    const int length = static_cast<int>(c.text.size());
    for (int row : {2, 4}) {
      EXPECT_EQ(MemoryBackend::ShownText(row, c.column, c.text.size()), c.text) << "row " << row;
      // The cells on both sides of the text keep the edge colours, so the title and footer get no
      // padding in their own colours.
      EXPECT_EQ(CellAt(1, row, c.column - 1).attribute, kEdge.Attribute());
      EXPECT_EQ(CellAt(1, row, c.column + length).attribute, kEdge.Attribute());
    }
    EXPECT_EQ(CellAt(1, 2, c.column).attribute, kTitle.Attribute());
    EXPECT_EQ(CellAt(1, 4, c.column).attribute, kFooter.Attribute());
  }
}

TEST(WindowDrawing, TitleOrFooterWiderThanTheLinesWidensTheWindow) {
  struct Case {
    std::string title, footer;
  };
  // Both texts have 12 characters against 2 in the line, and each is tried alone so that one
  // cannot hide a fault in the other.
  for (const Case& c : {Case{"A long title", ""}, Case{"", "Wider footer"}}) {
    SCOPED_TRACE(c.title + c.footer);
    MemoryBackend backend;
    FillBaseScreen();
    WindowDescriptor d = MakeDescriptor(kActionDraw, 1, 2, 3);
    OpenWindow(d, Lines({"ab"}), c.title, c.footer);
    // W = 12: the window spans columns 3 to 18.
    EXPECT_EQ(CellAt(1, 2, 18).character, 191);
    EXPECT_EQ(CellAt(1, 3, 18).character, 179);
    EXPECT_EQ(CellAt(1, 4, 18).character, 217);
    EXPECT_EQ(CellAt(1, 3, 19), CellAt(0, 3, 19));
    // 16 columns: the frame, a margin, "ab", then 10 blanks of padding with the right margin, and
    // the frame again. B3 is 179, the vertical frame character checked above.
    EXPECT_EQ(MemoryBackend::ShownText(3, 3, 16), std::string("\xB3 ab") + std::string(11, ' ') + "\xB3");
    for (int column = 4; column <= 17; ++column) {
      EXPECT_EQ(CellAt(1, 3, column).attribute, kText.Attribute()) << column;
    }
  }
}

TEST(WindowDrawing, AcceptsWindowsUpToTheScreenEdgesAndRefusesOneCellMore) {
  struct Case {
    const char* name;
    int row, column, lineCount, width;
    bool fits;
  };
  // A window takes lineCount + 2 rows and width + 4 columns. From row 22 with 2 lines the last row
  // is 22 + 2 + 1 = 25, which fits; from column 74 with width 4 the last column is 74 + 4 + 3 =
  // 81, which does not.
  const std::vector<Case> cases = {
      {"bottom edge on row 25", 22, 1, 2, 4, true},
      {"bottom edge on row 26", 23, 1, 2, 4, false},
      {"right edge on column 80", 1, 73, 2, 4, true},
      {"right edge on column 81", 1, 74, 2, 4, false},
      {"23 lines of 76 fill the screen", 1, 1, 23, 76, true},
      {"24 lines", 1, 1, 24, 4, false},
      {"row 0", 0, 1, 1, 4, false},
      {"column 0", 1, 0, 1, 4, false},
      {"negative row", -3, 10, 1, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryBackend backend;
    WindowDescriptor d = MakeDescriptor(kActionDraw, 2, c.row, c.column);
    const TextArray lines = Lines(std::vector<std::string>(static_cast<std::size_t>(c.lineCount),
                                                           std::string(static_cast<std::size_t>(c.width), 'x')));
    const std::string message = FatalMessageOf([&] { OpenWindow(d, lines, "", ""); });
    if (c.fits) {
      EXPECT_EQ(message, "");
      EXPECT_TRUE(PageIsShownAndWritten(1));
      // The bottom right corner is the cell furthest out, so finding it shows that the window was
      // drawn to its full size and not cut off.
      EXPECT_EQ(CellAt(1, c.row + c.lineCount + 1, c.column + c.width + 3).character, 188);
    } else {
      EXPECT_EQ(message, "Error: Windows - part of window is off screen");
      EXPECT_TRUE(PageIsShownAndWritten(0));
    }
  }
}

TEST(WindowDrawing, FaultyArgumentsStopTheProgramWithTheMessageOnPageZero) {
  struct Case {
    const char* name;
    TextArray lines;
    int edgeType;
    std::string message;
  };
  const std::string badArray = "Error: Windows - text array dimensioned incorrectly";
  const std::string badEdge = "Error: Windows - Edge line type incorrect";
  // The index of the first line must be 1, neither lower nor higher, and there must be at least
  // one line. Edge types are tried just outside 0 to 2.
  const std::vector<Case> cases = {
      {"first index 0", Lines({"a", "b"}, 0), 1, badArray},
      {"first index 2", Lines({"a", "b"}, 2), 1, badArray},
      {"no lines", Lines({}), 1, badArray},
      {"edge type 3", Lines({"a"}), 3, badEdge},
      {"edge type -1", Lines({"a"}), -1, badEdge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryBackend backend;
    FillBaseScreen();
    // The message is expected where the cursor stood, on row 10 over the base screen, with the
    // cursor moved to the start of row 11 afterwards.
    platform::PlaceCursor(10, 1);
    WindowDescriptor d = MakeDescriptor(kActionDraw, c.edgeType, 2, 2);
    EXPECT_EQ(FatalMessageOf([&] { OpenWindow(d, c.lines, "", ""); }), c.message);
    EXPECT_TRUE(PageIsShownAndWritten(0));
    EXPECT_EQ(platform::RowText(0, 10).substr(0, c.message.size()), c.message);
    EXPECT_EQ(platform::CursorRow(), 11);
    EXPECT_EQ(platform::CursorColumn(), 1);
  }
}

TEST(WindowDrawing, SevenNestedWindowsFitOverPageZeroAndAnEighthDoesNot) {
  MemoryBackend backend;
  for (int depth = 1; depth <= 7; ++depth) {
    // Each window starts one row lower and two columns further right than the last. The seventh is
    // at 7,14, so its text is at 8,16.
    WindowDescriptor d = MakeDescriptor(kActionDraw, 1, depth, depth * 2);
    OpenWindow(d, Lines({"window " + std::to_string(depth)}), "", "");
    ASSERT_TRUE(PageIsShownAndWritten(depth));
  }
  EXPECT_EQ(MemoryBackend::ShownText(8, 16, 8), "window 7");

  WindowDescriptor eighth = MakeDescriptor(kActionDraw, 1, 12, 40);
  // Every open window holds a page of its own above page 0, so pages 1 to 7 are used up here and
  // the eighth has nowhere to go.
  EXPECT_EQ(FatalMessageOf([&] { OpenWindow(eighth, Lines({"one too many"}), "", ""); }),
            "Error: Windows - not enough video pages");
  EXPECT_TRUE(PageIsShownAndWritten(0));
  EXPECT_EQ(MemoryBackend::ShownText(1, 1, 39), "Error: Windows - not enough video pages");
  EXPECT_EQ(platform::CursorRow(), 2);
  // Nothing was copied or drawn: page 7 still holds the seventh window alone.
  EXPECT_EQ(platform::RowText(7, 13).substr(39, 14), std::string(14, ' '));
}

}  // namespace
}  // namespace kinreach::ui
