/*
 * Checks the arithmetic and wording for fitting an 80 by 25 screen into a terminal window. One
 * part is the notice for a window that is too small, wrapped to that window's width; the other is
 * the screen's place in the window and the request to resize it. The functions take rows before
 * columns, while the notice names columns first. The helpers measure text in characters, as the
 * multiplication sign takes two bytes but one column.
 */
#include "platform/terminal_layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/utf8_sequence.h"

namespace kinreach::platform {
namespace {

using Lines = std::vector<std::string>;

std::size_t Characters(const std::string& utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += IsUtf8Continuation(c) ? 0 : 1;
  return count;
}

// The line's first word, a size such as "80 × 25;" counted as one.
std::string FirstWord(const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank != std::string::npos && line.compare(blank + 1, 3, "\u00d7 ") == 0) {
    // For "80 × 25; this" the first blank is at 2, the sign takes bytes 3 and 4, and the search
    // from 6 finds the blank after "25;". With no later blank the whole line is the word.
    return line.substr(0, line.find(' ', blank + 4));
  }
  return line.substr(0, blank);
}

// Every multiplication sign on the line has a number on either side.
bool SizesWhole(const std::string& line) {
  for (std::size_t at = line.find("\u00d7"); at != std::string::npos; at = line.find("\u00d7", at + 1)) {
    // The position is that of the sign's first of two bytes, so the blank after it is at + 2 and
    // the digit at + 3. The length checks come first, and a sign too near either end of the line
    // counts as a broken size.
    if (at < 2 || at + 3 >= line.size() || line[at - 1] != ' ' || !std::isdigit(line[at - 2]) ||
        line[at + 2] != ' ' || !std::isdigit(line[at + 3])) {
      return false;
    }
  }
  return true;
}

// One blank between lines restores the text only if wrapping dropped exactly one blank at each
// break and no word.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(SizeNotice, NamesBothSizesColumnsFirst) {
  // The least height named is 24, one row less than the full screen of 25.
  EXPECT_EQ(SizeNoticeText(23, 80),
            "Kinreach needs a window of at least 80 \u00d7 24; this one is 80 \u00d7 23. "
            "Enlarge it, or press Ctrl+C to quit.");
  EXPECT_NE(SizeNoticeText(20, 70).find("this one is 70 \u00d7 20."), std::string::npos);
}

TEST(SizeNotice, WrapsAtBlanksToEveryWidthFrom40To80) {
  for (int width = 40; width <= 80; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    // 24 rows are more than the notice needs even at width 40, where it takes three, so no line is
    // left out and the joined text can be compared whole.
    const Lines lines = SizeNoticeLines(24, width);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Joined(lines), SizeNoticeText(24, width));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(Characters(lines[i]), static_cast<std::size_t>(width)) << lines[i];
      EXPECT_NE(lines[i].front(), ' ');
      EXPECT_NE(lines[i].back(), ' ');
      EXPECT_TRUE(SizesWhole(lines[i])) << "a size broken: " << lines[i];
      if (i + 1 < lines.size()) {
        // Greedy: the next line's first word would not have fitted.
        const std::string next = FirstWord(lines[i + 1]);
        EXPECT_GT(Characters(lines[i]) + 1 + Characters(next), static_cast<std::size_t>(width)) << lines[i];
      }
    }
  }
}

TEST(SizeNotice, ExactLinesInNarrowAndStandardWindows) {
  EXPECT_EQ(SizeNoticeLines(24, 40), (Lines{"Kinreach needs a window of at least",
                                             "80 \u00d7 24; this one is 40 \u00d7 24. Enlarge",
                                             "it, or press Ctrl+C to quit."}));
  EXPECT_EQ(SizeNoticeLines(23, 80),
            (Lines{"Kinreach needs a window of at least 80 \u00d7 24; this one is 80 \u00d7 23. Enlarge it, or",
                   "press Ctrl+C to quit."}));
  EXPECT_EQ(SizeNoticeLines(2, 40).size(), 2u);  // rows beyond the window are left out
  EXPECT_TRUE(SizeNoticeLines(0, 40).empty());
}

TEST(WrapAtBlanks, CountsCharactersNotBytesAndCutsOverlongWords) {
  struct Case {
    const char* text;
    int width;
    Lines lines;
  };
  // The first text is 5 characters but 9 bytes, so it fits a width of 5. An overlong word starts
  // on a new line before it is cut. A size is kept together like one word, but its 7 characters
  // exceed 6, so it is cut as well. A run of blanks shrinks to one, and width 0 gives no lines.
  const Case cases[] = {
      {"\u00e4\u00e4 \u00e4\u00e4", 5, {"\u00e4\u00e4 \u00e4\u00e4"}},
      {"\u00e4\u00e4 \u00e4\u00e4", 4, {"\u00e4\u00e4", "\u00e4\u00e4"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"ab abcdefgh c", 4, {"ab", "abcd", "efgh", "c"}},
      {"a  b", 3, {"a b"}},
      {"80 \u00d7 25 x", 6, {"80 \u00d7 2", "5 x"}},
      {"anything", 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapAtBlanks(c.text, c.width), c.lines) << c.text << " in " << c.width;
  }
}

TEST(WindowLayout, ScreenCentredInLargerWindowsAtTopLeftOtherwise) {
  struct Case {
    int rows, columns;
    int originRow, originColumn;
    bool tooSmall;
  };
  // The origin is half the spare space, rounded down and never below 0: 40 rows give (40 - 25) / 2
  // = 7, and 26 give 0. 24 rows still pass as large enough. The last case is too low, yet its
  // columns are centred all the same.
  const Case cases[] = {
      {25, 80, 0, 0, false},  {40, 120, 7, 20, false}, {30, 100, 2, 10, false},
      {26, 81, 0, 0, false},  {27, 83, 1, 1, false},   {24, 80, 0, 0, false},
      {23, 80, 0, 0, true},   {24, 79, 0, 0, true},    {25, 79, 0, 0, true},
      {20, 120, 0, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    const ScreenOrigin origin = CentredOrigin(c.rows, c.columns);
    EXPECT_EQ(origin.row, c.originRow);
    EXPECT_EQ(origin.column, c.originColumn);
    EXPECT_EQ(WindowTooSmall(c.rows, c.columns), c.tooSmall);
  }
}

// The sequence names rows before columns, and each side is the larger of the window's and the
// screen's: 20 rows by 100 columns asks for 25 by 100.
TEST(WindowLayout, ResizeRequestAsksForAtLeastTheScreenKeepingALargerSide) {
  EXPECT_EQ(ResizeRequest(23, 80), "\x1b[8;25;80t");
  EXPECT_EQ(ResizeRequest(20, 100), "\x1b[8;25;100t");
  EXPECT_EQ(ResizeRequest(30, 70), "\x1b[8;30;80t");
}

}  // namespace
}  // namespace kinreach::platform
