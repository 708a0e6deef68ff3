// The one-line editor of a field of the form: insert and overtype, word
// moves, erasing keys, Esc back to the entry text, and the keys that leave
// the field.
#pragma once

#include <string>

#include "search/exit_codes.h"

namespace kinreach::search {

// Cursor shapes, as first and last scan line of the character cell.
inline constexpr int kInsertCursorFirst = 6;
inline constexpr int kInsertCursorLast = 7;
inline constexpr int kOvertypeCursorFirst = 1;
inline constexpr int kOvertypeCursorLast = 7;

// Ctrl+Q arms an erase that the next printable character, in whichever
// field of the form it is typed, carries out (for a "y") or drops. The
// armed erase outlives the edit of one field, so the form keeps it.
struct PendingErase {
  bool armed = false;
};

// Edits `text` at the cursor's place, taking keys until an exit key, whose
// exit code goes to `exitCode`. The caller sets the colours and places the
// cursor on the field first. The text comes back without trailing blanks
// and at most `maxLength` characters long.
void EditField(std::string& text, ExitCode& exitCode, int maxLength, PendingErase& pendingErase);

}  // namespace kinreach::search
