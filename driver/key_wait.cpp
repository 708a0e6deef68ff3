#include "driver/key_wait.h"
#include "ui/windows.h"

namespace kinreach::driver {

// The backend rests briefly on each empty poll, so this loop does not spin.
platform::KeyCode WaitKeyCode() {
  platform::KeyCode key = platform::kNoKey;
  while (key == platform::kNoKey) key = ui::PollKeyCode();
  return key;
}

}  // namespace kinreach::driver
