#include "driver/line_input.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/cp437_letters.h"
#include "platform/dos_names.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/utf8_to_cp437.h"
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
  // For each cell of the text, the character typed when the code page
  // lacks it (the cell then holds the stand-in), or 0.
  std::u32string unheld;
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

  std::string Utf8() const {
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (unheld[i] != 0) {
        platform::AppendUtf8(utf8, unheld[i]);
      } else {
        utf8 += platform::Cp437ToUtf8(text.substr(i, 1));
      }
    }
    return utf8;
  }
};

bool TakesUnheldCharacters(const Entry& entry) { return platform::BeginsAsLinuxPath(entry.text); }

// Applies one key to the entry; false for a key the entry cannot take.
bool ApplyKey(Entry& entry, platform::KeyCode key, char32_t character) {
  const bool room = entry.text.size() < entry.Longest();
  if (key == platform::kKeyBackspace) {
    if (entry.text.empty()) return false;
    entry.text.pop_back();
    entry.unheld.pop_back();
  } else if (key == platform::kKeyEsc) {
    entry.text.clear();
    entry.unheld.clear();
  } else if (IsPrintable(key) && room) {
    entry.text.push_back(static_cast<char>(key));
    entry.unheld.push_back(0);
  } else if (key == platform::kKeyUnheldCharacter && room) {
    entry.text.push_back(platform::kNotInCodePage);
    entry.unheld.push_back(character);
  } else {
    return false;
  }
  entry.Draw();
  return true;
}

// A character the code page lacks in a line that is no Linux path: its
// plain letters, as every other prompt takes it. False when one finds no
// room.
bool ApplyPlainLetters(Entry& entry, char32_t character) {
  platform::LetterChanges changes;
  bool taken = true;
  for (const char code : platform::Cp437Letters(std::u32string(1, character), changes)) {
    taken = ApplyKey(entry, static_cast<unsigned char>(code), 0) && taken;
  }
  return taken;
}

// Reads the line at the cursor; `names` lets the entry take the characters
// the code page lacks where TakesUnheldCharacters says so.
Entry ReadEntry(bool names) {
  Entry entry;
  entry.row = platform::CursorRow();
  entry.column = platform::CursorColumn();
  entry.room = static_cast<std::size_t>(std::max(platform::kScreenColumns - entry.column, 0));
  const bool cursorWasVisible = platform::CursorVisible();
  platform::SetCursorVisible(true);
  for (;;) {
    entry.PlaceCursorAfterText();
    char32_t character = 0;
    const platform::KeyCode key = names ? ui::WaitKeyOrCharacter(character) : ui::WaitKeyCode();
    if (key == platform::kKeyEnter) break;
    const bool taken = key == platform::kKeyUnheldCharacter && !TakesUnheldCharacters(entry)
                           ? ApplyPlainLetters(entry, character)
                           : ApplyKey(entry, key, character);
    if (!taken) platform::Beep();
  }
  platform::SetCursorVisible(cursorWasVisible);
  return entry;
}

}  // namespace

std::string ReadLine() { return ReadEntry(false).text; }

TypedLine ReadNameLine() {
  const Entry entry = ReadEntry(true);
  return {entry.text, entry.Utf8()};
}

}  // namespace kinreach::driver
