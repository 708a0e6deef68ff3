// How the user left a field of the form: the exit code the field editor
// gives for each of its exit keys, and by which the form picks the next field.
#pragma once

#include <cstdint>

namespace kinreach::search {

using ExitCode = std::int16_t;

inline constexpr ExitCode exitNext = 0;        // Enter, Tab
inline constexpr ExitCode exitAbove = 1;       // Up
inline constexpr ExitCode exitBelow = -1;      // Down
inline constexpr ExitCode exitPrevious = -2;   // Shift+Tab
inline constexpr ExitCode exitSearch = 100;    // F1
inline constexpr ExitCode exitQuit = -100;     // F2
inline constexpr ExitCode exitClick = 2;       // the left button on another field

}  // namespace kinreach::search
