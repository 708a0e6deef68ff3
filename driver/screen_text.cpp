/*
 * Puts text, blanks and messages on the screen by placing the cursor and writing in the colours in
 * force. The message functions build on these helpers and change the colours as they go.
 */
#include "driver/screen_text.h"

#include <string>

#include "driver/colours.h"
#include "driver/key_wait.h"
#include "platform/screen.h"

namespace kinreach::driver {

void SetDefaultColours() { platform::SetColours(kDefaultFore, kDefaultBack); }
void SetNormalColours() { platform::SetColours(normalFore, normalBack); }
void SetMessageColours() { platform::SetColours(messageFore, messageBack); }

void WriteAt(int row, int column, std::string_view text) {
  platform::PlaceCursor(row, column);
  platform::WriteText(text);
}

void WriteBlanks(int row, int count) { WriteAt(row, 1, std::string(static_cast<std::size_t>(count), ' ')); }

void WriteMessage(int row, std::string_view text) {
  // The row is blanked in the normal colours first, so that older text goes and the message
  // colours cover only the message itself.
  SetNormalColours();
  WriteBlanks(row, platform::kScreenColumns);
  SetMessageColours();
  WriteAt(row, 1, text);
}

void ShowMessageAndWait(int row, std::string_view text) {
  WriteMessage(row, text);
  SetNormalColours();
  WaitKeyCode();
}

std::string EndThatFits(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  // Width 0 must leave here, since width - 1 would wrap round below.
  if (width == 0) return {};
  // One column is left for the mark: "ABCDEFGH" in width 5 keeps "EFGH" behind it.
  return kCutStartMark + std::string(text.substr(text.size() - (width - 1)));
}

}  // namespace kinreach::driver
