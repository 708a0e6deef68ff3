// The one-line text entry used for the database location, the RIN and the
// report file name: typed at the cursor in the colours in force, ended by
// Enter.
#pragma once

#include <string>

namespace kinreach::driver {

// The longest entry, whatever room the row leaves: a whole Linux path.
inline constexpr int kLongestLine = 255;

// Reads one line. Its room is the rest of the row, the last column kept for
// the cursor after the text. Printable characters (codes 32-255) are kept up
// to the longest entry; a line wider than its room scrolls within it, showing
// its end, with the cut mark in the room's first cell while its start is out
// of view. Backspace takes back the last character, Esc clears the whole
// entry, Enter ends it. Every other key, and a character past the longest
// entry, sounds the error tone.
std::string ReadLine();

}  // namespace kinreach::driver
