#include "search/field_editor.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/text_blanks.h"
#include "search/form_layout.h"
#include "ui/moussubs.h"
#include "ui/windows.h"

namespace kinreach::search {
namespace {

using platform::KeyCode;

constexpr KeyCode kFirstPrintable = 32;
constexpr KeyCode kLastPrintable = 255;
constexpr char kBlank = ' ';
constexpr char kEraseLetter = 'y';

// One edit in progress. The current length is the text's length: deleting
// keys pad the end with blanks so that the next write covers what was there.
struct Edit {
  int row;
  int column;
  int maxLength;
  std::string entryText;
  std::string text;
  PendingErase& pendingErase;
  int offset = 0;
  bool insertMode = true;

  int Length() const { return static_cast<int>(text.size()); }
  // A place past the end counts as holding a character that is not a blank.
  bool BlankAt(int place) const { return place < Length() && text[static_cast<std::size_t>(place)] == kBlank; }
};

std::optional<ExitCode> ExitCodeOf(KeyCode key) {
  switch (key) {
    case platform::kKeyEnter:
    case platform::kKeyTab:
      return exitNext;
    case platform::kKeyShiftTab:
      return exitPrevious;
    case platform::kKeyUp:
      return exitAbove;
    case platform::kKeyDown:
      return exitBelow;
    case platform::kKeyF1:
      return exitSearch;
    case platform::kKeyF2:
      return exitQuit;
    default:
      return std::nullopt;
  }
}

void ShowEdit(const Edit& edit) {
  platform::SetCursorVisible(false);
  platform::PlaceCursor(edit.row, edit.column);
  platform::WriteText(edit.text);
  platform::PlaceCursor(edit.row, edit.column + edit.offset);
  if (edit.insertMode) {
    platform::SetCursorShape(kInsertCursorFirst, kInsertCursorLast);
  } else {
    platform::SetCursorShape(kOvertypeCursorFirst, kOvertypeCursorLast);
  }
  platform::SetCursorVisible(true);
}

// Removes the character at `place`, keeping the length with a blank at the end.
void RemoveAt(Edit& edit, int place) {
  edit.text.push_back(kBlank);
  edit.text.erase(static_cast<std::size_t>(place), 1);
}

void StoreCharacter(Edit& edit, char character) {
  const auto place = static_cast<std::size_t>(edit.offset);
  if (edit.insertMode) {
    edit.text.insert(place, 1, character);
    if (edit.Length() > edit.maxLength) edit.text.resize(static_cast<std::size_t>(edit.maxLength));
  } else if (edit.offset < edit.Length()) {
    edit.text[place] = character;
  }
}

// Blanks from just before the cursor to the end, the cursor one left.
void EraseToEnd(Edit& edit) {
  if (edit.offset < 1 || edit.offset > edit.Length()) return;
  for (int place = edit.offset - 1; place < edit.Length(); ++place) {
    edit.text[static_cast<std::size_t>(place)] = kBlank;
  }
  --edit.offset;
}

void TypeCharacter(Edit& edit, char character) {
  StoreCharacter(edit, character);
  if (edit.offset < edit.Length()) {
    ++edit.offset;
  } else {
    platform::Beep();
  }
  if (character == kEraseLetter && edit.pendingErase.armed) EraseToEnd(edit);
  edit.pendingErase.armed = false;
}

void WordRight(Edit& edit) {
  const int last = edit.Length() - 1;
  while (edit.offset < last && !edit.BlankAt(edit.offset)) ++edit.offset;
  while (edit.offset < last && edit.BlankAt(edit.offset)) ++edit.offset;
}

void WordLeft(Edit& edit) {
  while (edit.offset > 0 && !edit.BlankAt(edit.offset)) --edit.offset;
  while (edit.offset > 0 && edit.BlankAt(edit.offset)) --edit.offset;
  while (edit.offset > 0 && !edit.BlankAt(edit.offset)) --edit.offset;
  if (edit.offset > 0) ++edit.offset;
}

// Back to the text the field had on entry, with nothing of the discarded
// edit left on the screen beside it.
void RestoreEntryText(Edit& edit) {
  platform::PlaceCursor(edit.row, edit.column);
  platform::WriteText(std::string(edit.text.size(), kBlank));
  edit.text = edit.entryText;
  edit.offset = 0;
  edit.insertMode = true;
}

// The keys that move the cursor; false for any other key.
bool MoveCursor(Edit& edit, KeyCode key) {
  switch (key) {
    case platform::kKeyLeft:
      if (edit.offset > 0) --edit.offset;
      return true;
    case platform::kKeyRight:
      if (edit.offset < edit.Length() - 1) ++edit.offset;
      return true;
    case platform::kKeyHome:
      edit.offset = 0;
      return true;
    case platform::kKeyEnd:
      edit.offset = edit.Length() > 0 ? edit.Length() - 1 : 0;
      return true;
    case platform::kKeyCtrlRight:
      WordRight(edit);
      return true;
    case platform::kKeyCtrlLeft:
      WordLeft(edit);
      return true;
    default:
      return false;
  }
}

// The keys that change the text or the mode without typing; false for any
// other key.
bool ChangeText(Edit& edit, KeyCode key) {
  switch (key) {
    case platform::kKeyIns:
      edit.insertMode = !edit.insertMode;
      return true;
    case platform::kKeyBackspace:
      if (edit.offset > 0) {
        RemoveAt(edit, edit.offset - 1);
        --edit.offset;
      }
      return true;
    case platform::kKeyDel:
      if (edit.offset < edit.Length()) RemoveAt(edit, edit.offset);
      return true;
    case platform::kKeyCtrlY:
      edit.text.assign(edit.text.size(), kBlank);
      edit.offset = 0;
      return true;
    case platform::kKeyCtrlQ:
      edit.pendingErase.armed = true;
      return true;
    case platform::kKeyEsc:
      RestoreEntryText(edit);
      return true;
    default:
      return false;
  }
}

void RemoveTrailingBlanks(std::string& text) {
  text.erase(platform::TrimTrailingBlanks(text, platform::kSpaceOnly).size());
}

struct Cell {
  int row = 0;
  int column = 0;
};

// A press of the left button since the last look, with the cell the pointer
// is on; none while the button stays down or the pointer's place is not
// known.
std::optional<Cell> TakePress(FieldClick& click) {
  std::int16_t left = 0, right = 0, x = 0, y = 0;
  ui::MouseButtons(left, right, x, y);
  const bool pressed = left != 0 && !click.leftWasDown;
  click.leftWasDown = left != 0;
  if (!pressed || x < 0 || y < 0) return std::nullopt;
  return Cell{y / ui::kPixelsPerCell + 1, x / ui::kPixelsPerCell + 1};
}

// The next key, or 0 for a press of the left button, whose cell goes to
// `cell`.
KeyCode WaitKeyOrPress(FieldClick& click, Cell& cell) {
  for (;;) {
    if (const KeyCode key = ui::PollKeyCode(); key != platform::kNoKey) return key;
    if (const std::optional<Cell> pressed = TakePress(click)) {
      cell = *pressed;
      return platform::kNoKey;
    }
  }
}

// A click on the field's own text moves the cursor; one on another field
// of the form leaves this one. True when the field is left.
bool FollowClick(Edit& edit, const Cell& cell, FieldClick& click) {
  if (cell.row == edit.row && cell.column >= edit.column && cell.column < edit.column + edit.maxLength) {
    edit.offset = std::min(cell.column - edit.column, edit.Length());
    return false;
  }
  const int field = FieldAt(cell.row, cell.column);
  if (field == 0) return false;
  click.field = field;
  click.offset = cell.column - Field(field).inputColumn;
  return true;
}

}  // namespace

void EditField(std::string& text, ExitCode& exitCode, int maxLength, PendingErase& pendingErase, FieldClick& click,
               int startOffset) {
  Edit edit{platform::CursorRow(), platform::CursorColumn(), maxLength, text, text, pendingErase};
  edit.offset = std::clamp(startOffset, 0, edit.Length());
  for (;;) {
    ShowEdit(edit);
    Cell cell;
    const KeyCode key = WaitKeyOrPress(click, cell);
    if (key == platform::kNoKey) {
      if (!FollowClick(edit, cell, click)) continue;
      exitCode = exitClick;
      break;
    }
    if (const std::optional<ExitCode> exit = ExitCodeOf(key)) {
      exitCode = *exit;
      break;
    }
    if (key >= kFirstPrintable && key <= kLastPrintable) {
      TypeCharacter(edit, static_cast<char>(key));
    } else if (!MoveCursor(edit, key) && !ChangeText(edit, key)) {
      platform::Beep();
    }
  }
  RemoveTrailingBlanks(edit.text);
  text = edit.text;
}

}  // namespace kinreach::search
