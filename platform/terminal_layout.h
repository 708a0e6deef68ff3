// Where the 80 x 25 screen stands in a terminal window of any size, and what
// the terminal is shown and asked when its window is too small. Plain
// arithmetic on sizes, apart from any terminal (terminal_layout.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinreach::platform {

// The terminal cell, counted from 0, at which the screen's row 1, column 1
// stands: the screen centred in a larger window, at the top left otherwise.
struct ScreenOrigin {
  int row = 0;
  int column = 0;
};
ScreenOrigin CentredOrigin(int windowRows, int windowColumns);

// Under 80 columns, or under the 24 rows of a window one row short of the
// screen.
bool WindowTooSmall(int windowRows, int windowColumns);

// The xterm window-size request for a window at least as large as the
// screen, keeping a larger side as it is.
std::string ResizeRequest(int windowRows, int windowColumns);

// The notice shown instead of the screen in a window too small for it, in
// UTF-8, wrapped to the window's width.
std::string SizeNoticeText(int windowRows, int windowColumns);
std::vector<std::string> SizeNoticeLines(int windowRows, int windowColumns);

// `utf8Text` in lines of at most `width` characters, broken at blanks; the
// blanks beside a multiplication sign hold a size such as "80 × 25"
// together. A word longer than a line is cut.
std::vector<std::string> WrapAtBlanks(std::string_view utf8Text, int width);

}  // namespace kinreach::platform
