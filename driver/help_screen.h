// The help screen of the starting-individual menu.
#pragma once

namespace kinreach::driver {

// Clears the screen in the colours in force and writes the help text.
void ShowHelpScreen();

}  // namespace kinreach::driver
