/*
 * Works out how wide a line of standard output may be, trying the COLUMNS variable first, then the
 * terminal, then a fixed default.
 */
#include "platform/output_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace kinreach::platform {
namespace {

// The width of the terminal on standard output; 0 when it is none.
int TerminalColumns() {
  winsize size{};
  if (!StandardOutputIsTerminal() || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

int StandardOutputColumns() { return OutputColumns(std::getenv("COLUMNS"), TerminalColumns()); }

int OutputColumns(const char* columnsVariable, int terminalColumns) {
  if (columnsVariable != nullptr) {
    const char* end = columnsVariable + std::strlen(columnsVariable);
    int columns = 0;
    const auto read = std::from_chars(columnsVariable, end, columns);
    // The whole value must be a number: "132" gives 132, while "80x", " 80", an empty value or one
    // too large for an int falls through to the terminal's width.
    if (read.ec == std::errc() && read.ptr == end && columns > 0) return columns;
  }
  return terminalColumns > 0 ? terminalColumns : kDefaultOutputColumns;
}

}  // namespace kinreach::platform
