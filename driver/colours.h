// The driver's colour pairs, passed on to the search and the display.
#pragma once

namespace kinreach::driver {

// Grey on blue: the cleared screens behind the menus, the RIN question, the
// form and the report lines.
inline constexpr int normalFore = 7;
inline constexpr int normalBack = 1;
// Yellow on red: the driver's messages and the report heading.
inline constexpr int messageFore = 14;
inline constexpr int messageBack = 4;

}  // namespace kinreach::driver
