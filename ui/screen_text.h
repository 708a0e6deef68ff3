// Writing on the screen by place: text at a row and column, rows of blanks,
// the rows of the dialogue's questions and messages and what they say, and
// text shortened to its room.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/colour_roles.h"

namespace kinreach::ui {

// The row of the questions that follow a menu: the database's location, the
// report file's name, and the range a typed RIN must fall in.
inline constexpr int kQuestionRow = 18;
// The row below the form and the menus where a message or a yes-or-no
// question stands.
inline constexpr int kMessageRow = 23;
// The row under it, where the help screen's prompt stands.
inline constexpr int kLowerMessageRow = 24;
// The bottom row: the search form's key line, a long report's final prompt.
inline constexpr int kKeyLineRow = 25;

// Has a window one row short of the screen keep these four rows in view
// whenever they hold anything.
void KeepMessageRowsInView();

// The prompt that ends a message waiting for a key.
inline constexpr std::string_view kHitEnter = "Hit <Enter>";
// `text`, then two blanks and the prompt: "No match found.  Hit <Enter>".
std::string WithHitEnter(std::string_view text);

// Writes `text` from row, column in the colours in force.
void WriteAt(int row, int column, std::string_view text);
// Writes `count` blanks from column 1 of `row` in the colours in force.
void WriteBlanks(int row, int count);

// A message on its row: the whole row blanked in the normal colours, then
// the text from column 1 in the colours of `role`. Nothing of an earlier
// question or message stays on the row.
void WriteMessage(int row, std::string_view text, ColourRole role = ColourRole::Message);
// Blanks the message rows in the normal colours, so that a question on the
// question row stands alone below nothing older.
void ClearMessageRows();
// A message that waits for a key: WithHitEnter(text) written as WriteMessage
// does, then any key, the normal colours back in force.
void ShowMessageAndWait(int row, std::string_view text, ColourRole role = ColourRole::Message);

// The first cell of a text whose start is cut off to fit its room: the
// left-pointing arrow of code page 437.
inline constexpr char kCutStartMark = '\x11';

// `text` as it fits in `width` cells: whole when it fits, otherwise the cut
// mark followed by as much of its end as the rest of the width holds.
std::string EndThatFits(std::string_view text, std::size_t width);

// A message that names a file or a folder: `before`, the name and `after`,
// the name shortened at its start so that the message leaves room on its row
// for the prompt that WithHitEnter adds.
std::string MessageNaming(std::string_view before, std::string_view name, std::string_view after);

}  // namespace kinreach::ui
