// The one-line text entry used for the database location, the RIN and the
// report file name: typed at the cursor in the colours in force, ended by
// Enter.
#pragma once

#include <string>

namespace kinreach::driver {

// The longest entry, whatever room the row leaves.
inline constexpr int kLongestLine = 79;

// Reads one line. Printable characters (codes 32-255) are echoed and kept
// while the row has room for them and the cursor after them; Backspace takes
// back the last one, Esc clears the whole entry, Enter ends it. Every other
// key sounds the error tone.
std::string ReadLine();

}  // namespace kinreach::driver
