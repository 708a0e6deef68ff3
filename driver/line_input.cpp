#include "driver/line_input.h"

#include <algorithm>

#include "driver/driver.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace kinreach::driver {
namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 255;

bool IsPrintable(platform::KeyCode key) { return key >= kFirstPrintable && key <= kLastPrintable; }

// The entry being typed, and where on the screen it starts.
struct Entry {
  int row = 1;
  int column = 1;
  std::size_t room = 0;
  std::string text;

  void PlaceCursorAfterText() const { platform::PlaceCursor(row, column + static_cast<int>(text.size())); }

  void Erase(std::size_t from) {
    platform::PlaceCursor(row, column + static_cast<int>(from));
    platform::WriteText(std::string(text.size() - from, ' '));
    text.resize(from);
  }
};

// Applies one key to the entry; false for a key the entry cannot take.
bool ApplyKey(Entry& entry, platform::KeyCode key) {
  if (key == platform::kKeyBackspace) {
    if (entry.text.empty()) return false;
    entry.Erase(entry.text.size() - 1);
  } else if (key == platform::kKeyEsc) {
    entry.Erase(0);
  } else if (IsPrintable(key) && entry.text.size() < entry.room) {
    const char character = static_cast<char>(key);
    platform::WriteText(std::string_view(&character, 1));
    entry.text.push_back(character);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string ReadLine() {
  Entry entry;
  entry.row = platform::CursorRow();
  entry.column = platform::CursorColumn();
  entry.room = static_cast<std::size_t>(std::clamp(platform::kScreenColumns - entry.column, 0, kLongestLine));
  const bool cursorWasVisible = platform::CursorVisible();
  platform::SetCursorVisible(true);
  for (;;) {
    entry.PlaceCursorAfterText();
    const platform::KeyCode key = WaitKeyCode();
    if (key == platform::kKeyEnter) break;
    if (!ApplyKey(entry, key)) platform::Beep();
  }
  platform::SetCursorVisible(cursorWasVisible);
  return entry.text;
}

}  // namespace kinreach::driver
