/*
 * Builds the dialogue's messages from placed text and blanks. MessageNaming shortens a name with
 * EndThatFits, measuring the prompt through WithHitEnter; ShowMessageAndWait adds that same prompt
 * when it writes the message. Colours set along the way stay in force for the next write.
 */
#include "ui/screen_text.h"

#include <string>

#include "platform/screen.h"
#include "ui/key_wait.h"

namespace kinreach::ui {

void WriteAt(int row, int column, std::string_view text) {
  platform::PlaceCursor(row, column);
  platform::WriteText(text);
}

void WriteBlanks(int row, int count) { WriteAt(row, 1, std::string(static_cast<std::size_t>(count), ' ')); }

void WriteMessage(int row, std::string_view text, ColourRole role) {
  // The row is blanked before the role's colours are set, so only the text's own cells carry them.
  UseColours(ColourRole::Normal);
  WriteBlanks(row, platform::kScreenColumns);
  UseColours(role);
  WriteAt(row, 1, text);
}

void KeepMessageRowsInView() {
  platform::ScreenRows rows;
  for (const int row : {kQuestionRow, kMessageRow, kLowerMessageRow, kKeyLineRow}) {
    rows.set(static_cast<std::size_t>(row));
  }
  platform::SetRowsKeptInView(rows);
}

void ClearMessageRows() {
  UseColours(ColourRole::Normal);
  for (int row = kMessageRow; row <= kLowerMessageRow; ++row) WriteBlanks(row, platform::kScreenColumns);
}

std::string WithHitEnter(std::string_view text) { return std::string(text) + "  " + std::string(kHitEnter); }

void ShowMessageAndWait(int row, std::string_view text, ColourRole role) {
  WriteMessage(row, WithHitEnter(text), role);
  UseColours(ColourRole::Normal);
  WaitKeyCode();
}

std::string EndThatFits(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  if (width == 0) return {};
  // The mark takes one cell, leaving width - 1 for the end: "FAMILY" in 4 cells becomes the mark
  // and "ILY".
  return kCutStartMark + std::string(text.substr(text.size() - (width - 1)));
}

std::string MessageNaming(std::string_view before, std::string_view name, std::string_view after) {
  const std::size_t room = platform::kScreenColumns - WithHitEnter("").size();
  const std::size_t fixed = before.size() + after.size();
  // The test keeps the unsigned subtraction from wrapping. On 80 columns the room is 80 - 13 = 67:
  // a `fixed` of 20 leaves the name 47 cells, while 67 or more leaves it 1, and the cut below
  // drops what overflows.
  const std::string text = std::string(before) + EndThatFits(name, fixed < room ? room - fixed : 1) + std::string(after);
  return text.substr(0, room);
}

}  // namespace kinreach::ui
