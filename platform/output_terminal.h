// What a command-line program's text may know of the terminal it is
// written to: whether standard output is one, and the columns a line may
// fill. The terminal's size is asked of the system, never of the screen
// library, so that a program without a screen may ask it.
#pragma once

namespace kinreach::platform {

inline constexpr int kDefaultOutputColumns = 80;

// Whether standard output is a terminal.
bool StandardOutputIsTerminal();

// The columns a line of standard output may fill: COLUMNS when it holds a
// positive number, else the terminal's width when standard output is one,
// else kDefaultOutputColumns.
int StandardOutputColumns();

// The same rule over its two sources: the value of COLUMNS (nullptr when it
// is not set) and the terminal's width (0 when there is none).
int OutputColumns(const char* columnsVariable, int terminalColumns);

}  // namespace kinreach::platform
