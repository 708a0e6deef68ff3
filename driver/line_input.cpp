#include "driver/line_input.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/screen.h"
#include "ui/key_wait.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 255;

// A room narrower than this cannot show the cut mark and a character after
// it, so it only holds what fits.
constexpr std::size_t kLeastScrollingRoom = 2;

bool IsPrintable(platform::KeyCode key) { return key >= kFirstPrintable && key <= kLastPrintable; }

// The entry being typed, where on the screen it starts, and how many cells
// of its room it has written so far.
struct Entry {
  int row = 1;
  int column = 1;
  std::size_t room = 0;
  std::string text;
  std::size_t drawn = 0;

  std::size_t Longest() const {
    return room < kLeastScrollingRoom ? room : static_cast<std::size_t>(kLongestLine);
  }

  // What the room shows: the text, or its end behind the cut mark.
  std::string View() const { return ui::EndThatFits(text, room); }

  // Writes the view, blanking the cells an earlier, wider view used; cells
  // the entry never wrote are left as they are.
  void Draw() {
    std::string cells = View();
    const std::size_t width = cells.size();
    cells.resize(std::max(width, drawn), ' ');
    ui::WriteAt(row, column, cells);
    drawn = width;
  }

  void PlaceCursorAfterText() const { platform::PlaceCursor(row, column + static_cast<int>(View().size())); }
};

// Applies one key to the entry; false for a key the entry cannot take.
bool ApplyKey(Entry& entry, platform::KeyCode key) {
  if (key == platform::kKeyBackspace) {
    if (entry.text.empty()) return false;
    entry.text.pop_back();
  } else if (key == platform::kKeyEsc) {
    entry.text.clear();
  } else if (IsPrintable(key) && entry.text.size() < entry.Longest()) {
    entry.text.push_back(static_cast<char>(key));
  } else {
    return false;
  }
  entry.Draw();
  return true;
}

}  // namespace

std::string ReadLine() {
  Entry entry;
  entry.row = platform::CursorRow();
  entry.column = platform::CursorColumn();
  entry.room = static_cast<std::size_t>(std::max(platform::kScreenColumns - entry.column, 0));
  const bool cursorWasVisible = platform::CursorVisible();
  platform::SetCursorVisible(true);
  for (;;) {
    entry.PlaceCursorAfterText();
    const platform::KeyCode key = ui::WaitKeyCode();
    if (key == platform::kKeyEnter) break;
    if (!ApplyKey(entry, key)) platform::Beep();
  }
  platform::SetCursorVisible(cursorWasVisible);
  return entry.text;
}

}  // namespace kinreach::driver
