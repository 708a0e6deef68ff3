// The program's top level: title screen, database location, the
// "Identify Starting Individual" loop, the checks on the starting individual,
// the output destination and the report file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "driver/colours.h"
#include "driver/key_wait.h"

namespace kinreach::driver {

inline constexpr std::int16_t kScreenOnly = 1;
inline constexpr std::int16_t kPrinterAndScreen = 2;
inline constexpr std::int16_t kFileAndScreen = 3;

// Runs the whole dialogue from the title screen to "Return to System". With
// a database directory (as DirectoryFromLocation gives it) the
// database-location menu is left out.
void RunKinreach(std::string_view directory = {});

// True when a file or a folder of that DOS name exists.
bool FileExists(std::string_view name);
// Clears the screen in the colours in force and writes the help text.
void ShowHelpScreen();

}  // namespace kinreach::driver
