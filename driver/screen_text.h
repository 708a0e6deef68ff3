// Small writing helpers for the driver's screens: text at a place, rows of
// blanks, and the driver's colour pairs.
#pragma once

#include <string_view>

namespace kinreach::driver {

// The screen's colours before the program sets its own: grey on black.
inline constexpr int kDefaultFore = 7;
inline constexpr int kDefaultBack = 0;

void SetDefaultColours();
void SetNormalColours();
void SetMessageColours();

// Writes `text` from row, column in the colours in force.
void WriteAt(int row, int column, std::string_view text);
// Writes `count` blanks from column 1 of `row` in the colours in force.
void WriteBlanks(int row, int count);
// A message of the driver: from column 1 of `row`, in the message colours.
void WriteMessage(int row, std::string_view text);

}  // namespace kinreach::driver
