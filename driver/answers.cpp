/*
 * Tests key codes against answer letters and waits until Y or N comes.
 */
#include "driver/answers.h"

#include "driver/capitals.h"
#include "driver/key_wait.h"

namespace kinreach::driver {
namespace {

constexpr int kLastCharacterCode = 255;

}  // namespace

bool KeyIsAnswer(platform::KeyCode key, char capital) {
  // The cast keeps the low byte, so 345 would otherwise pass for Y (89).
  if (key <= 0 || key > kLastCharacterCode) return false;
  return Capital(static_cast<char>(key)) == capital;
}

bool WaitYesOrNo() {
  for (;;) {
    const platform::KeyCode key = WaitKeyCode();
    if (KeyIsAnswer(key, kYes)) return true;
    if (KeyIsAnswer(key, kNo)) return false;
  }
}

}  // namespace kinreach::driver
