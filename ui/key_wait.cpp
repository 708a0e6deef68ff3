/*
 * Polls the platform until a key arrives and compares character keys with answers as capitals; the
 * Y/N question is built from both.
 */
#include "ui/key_wait.h"

#include "platform/letter_case.h"
#include "platform/platform.h"

namespace kinreach::ui {
namespace {

// Codes from 1 to 255 are characters; KeyInCapitals passes others through, and KeyIsAnswer matches
// none of them.
constexpr platform::KeyCode kLastCharacterCode = 255;

}  // namespace

// The backend rests briefly on each empty poll, so this loop does not spin.
platform::KeyCode WaitKeyCode() {
  platform::KeyCode key = platform::kNoKey;
  while (key == platform::kNoKey) key = platform::TakeKey();
  return key;
}

platform::KeyCode WaitKeyOrCharacter(char32_t& character) {
  platform::KeyCode key = platform::kNoKey;
  while (key == platform::kNoKey) key = platform::TakeKeyOrCharacter(character);
  return key;
}

platform::KeyCode KeyInCapitals(platform::KeyCode key) {
  if (key <= 0 || key > kLastCharacterCode) return key;
  // The way back goes through unsigned char because char may be signed: code 233 could otherwise
  // come out as -23.
  return static_cast<unsigned char>(platform::AsciiCapital(static_cast<char>(key)));
}

bool KeyIsAnswer(platform::KeyCode key, char capital) {
  if (key <= 0 || key > kLastCharacterCode) return false;
  return KeyInCapitals(key) == static_cast<unsigned char>(capital);
}

bool WaitYesOrNo() {
  for (;;) {
    const platform::KeyCode key = WaitKeyCode();
    if (KeyIsAnswer(key, kYes)) return true;
    if (KeyIsAnswer(key, kNo)) return false;
  }
}

}  // namespace kinreach::ui
