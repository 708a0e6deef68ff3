// The title screen the program starts with.
#pragma once

namespace kinreach::driver {

// Rows 1 to 24 of dense shade, the program's name and the trademark notice,
// drawn on the page written to.
void DrawTitleScreen();

}  // namespace kinreach::driver
