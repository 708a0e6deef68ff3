// Framed pop-up windows and menus on a stack of video pages. A window opened
// while page p is shown is drawn on page p + 1, which starts as a copy of p;
// closing it shows page p again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"

namespace kinreach::ui {

// The caller's settings for one window; OpenWindow writes returnCode.
struct WindowDescriptor {
  std::int16_t action = 0;  // 0 draw, 1 wait for a key, 2 menu selection
  std::int16_t edgeType = 0;  // 0 blanks, 1 single line, 2 double line
  std::int16_t row = 1;
  std::int16_t column = 1;
  std::int16_t edgeFore = 0;
  std::int16_t edgeBack = 0;
  std::int16_t textFore = 0;
  std::int16_t textBack = 0;
  std::int16_t selectFore = 0;
  std::int16_t selectBack = 0;
  std::int16_t titleFore = 0;
  std::int16_t titleBack = 0;
  std::int16_t footerFore = 0;
  std::int16_t footerBack = 0;
  std::int16_t returnCode = 0;
};

inline constexpr std::int16_t kActionDraw = 0;
inline constexpr std::int16_t kActionWaitKey = 1;
inline constexpr std::int16_t kActionMenu = 2;
inline constexpr std::int16_t kMenuEscaped = -1;

// An array of text lines with its own first index; a window's lines must
// be indexed from 1.
struct TextArray {
  int firstIndex = 1;
  std::vector<std::string> lines;  // lines[0] has index firstIndex

  int LastIndex() const { return firstIndex + static_cast<int>(lines.size()) - 1; }
};

void OpenWindow(WindowDescriptor& descriptor, const TextArray& lines, std::string_view title,
                std::string_view footer);
void CloseWindow();
// The next key's code, or 0 at once when none is waiting.
platform::KeyCode PollKeyCode();

}  // namespace kinreach::ui
