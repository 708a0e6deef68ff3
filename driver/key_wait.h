// Waiting for one key, the way every prompt of the program does.
#pragma once

#include "platform/key_codes.h"

namespace kinreach::driver {

// Waits for one key and gives its code; never 0, no echo.
platform::KeyCode WaitKeyCode();

}  // namespace kinreach::driver
