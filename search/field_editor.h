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

// A press of the left button while a field of the form is edited. On the
// field's own text it puts the cursor on the character clicked (past the
// end, just after the text); on another field of the form it leaves the
// field with exitClick, saying which field and where in it, for the form to
// edit next from there; anywhere else it does nothing. The button as the
// editor last saw it is kept, so that a press held down counts once, from
// one field into the next.
struct FieldClick {
  bool leftWasDown = false;
  int field = 0;   // with exitClick: the field clicked, as numbered in the form
  int offset = 0;  // with exitClick: the column clicked, from the field's own
};

// Edits `text` at the cursor's place, taking keys and clicks until an exit
// key or a click on another field, whose exit code goes to `exitCode`. The
// caller sets the colours and places the cursor on the field first; the
// cursor starts `startOffset` characters in, at most just after the text.
// The text comes back without trailing blanks and at most `maxLength`
// characters long.
void EditField(std::string& text, ExitCode& exitCode, int maxLength, PendingErase& pendingErase, FieldClick& click,
               int startOffset = 0);

}  // namespace kinreach::search
