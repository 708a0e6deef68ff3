// The driver's three menus and the windows they open. A menu stays on the
// screen after the choice, until its window is closed.
#pragma once

#include <cstdint>

namespace kinreach::driver {

enum class Menu { DatabaseLocation, StartingIndividual, OutputDestination };

// The lines of each menu, as OpenMenu gives them back.
namespace location {
inline constexpr std::int16_t kDriveA = 1;
inline constexpr std::int16_t kDriveB = 2;
inline constexpr std::int16_t kPafData = 3;
}  // namespace location
namespace starting {
inline constexpr std::int16_t kKnowRin = 1;
inline constexpr std::int16_t kDoNotKnowRin = 2;
inline constexpr std::int16_t kHelpScreen = 3;
}  // namespace starting
namespace output {
inline constexpr std::int16_t kScreenOnly = 1;
inline constexpr std::int16_t kPrinterAndScreen = 2;
inline constexpr std::int16_t kFileAndScreen = 3;
}  // namespace output

// Opens `menu` over the screen shown, with its first line highlighted, and
// counts the window in `openWindows`. Gives the chosen line, 1 to 4, or -1
// after Esc.
std::int16_t OpenMenu(Menu menu, int& openWindows);
// Closes the most recent window.
void CloseTopWindow(int& openWindows);
// Closes every window still open, showing the base screen again.
void CloseAllWindows(int& openWindows);

}  // namespace kinreach::driver
