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

// A line typed for a file's name: as the screen shows it, in code page 437,
// and as typed, in UTF-8.
struct TypedLine {
  std::string cp437;
  std::string utf8;
};

// Reads one line as ReadLine does; once the line begins as a Linux path
// ("/", "~/"), a character that code page 437 lacks is taken as it is,
// shown as the code page's stand-in. Elsewhere such a character becomes its
// plain letters, as at every prompt.
TypedLine ReadNameLine();

}  // namespace kinreach::driver
