// Shared pieces of the window tests: a descriptor with a distinct colour
// pair for every part of a window, text arrays, a recognisable base screen
// and a way to catch a fatal stop's message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "ui/windows.h"

namespace kinreach::ui::test {

struct Colours {
  int fore;
  int back;
  std::uint8_t Attribute() const { return platform::MakeAttribute(fore, back); }
};

inline constexpr Colours kEdge{14, 1};
inline constexpr Colours kText{15, 2};
inline constexpr Colours kSelect{0, 3};
inline constexpr Colours kTitle{12, 4};
inline constexpr Colours kFooter{11, 5};

inline WindowDescriptor MakeDescriptor(int action, int edgeType, int row, int column) {
  WindowDescriptor d;
  d.action = static_cast<std::int16_t>(action);
  d.edgeType = static_cast<std::int16_t>(edgeType);
  d.row = static_cast<std::int16_t>(row);
  d.column = static_cast<std::int16_t>(column);
  d.edgeFore = kEdge.fore, d.edgeBack = kEdge.back;
  d.textFore = kText.fore, d.textBack = kText.back;
  d.selectFore = kSelect.fore, d.selectBack = kSelect.back;
  d.titleFore = kTitle.fore, d.titleBack = kTitle.back;
  d.footerFore = kFooter.fore, d.footerBack = kFooter.back;
  return d;
}

inline TextArray Lines(std::vector<std::string> lines, int firstIndex = 1) {
  return TextArray{firstIndex, std::move(lines)};
}

// Page 0 filled with a different letter on every row, in 7 on 1, cursor 1,1.
inline void FillBaseScreen() {
  platform::SetColours(7, 1);
  platform::ClearScreen();
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    platform::PlaceCursor(row, 1);
    platform::WriteText(std::string(platform::kScreenColumns, static_cast<char>('a' + row - 1)));
  }
  platform::PlaceCursor(1, 1);
}

// The message of the fatal stop that `action` ends in, or "" when it returns.
inline std::string FatalMessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::FatalStopped& stop) {
    return stop.what();
  }
  return "";
}

inline bool PageIsShownAndWritten(int page) {
  return platform::ShownPage() == page && platform::WritePage() == page;
}

}  // namespace kinreach::ui::test
