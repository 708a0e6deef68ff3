// Waiting for one key, the way every prompt of the program does, and the
// answers of one key: a Y/N question compares the key's character, made a
// capital, with the answer's letter.
#pragma once

#include "platform/key_codes.h"

namespace kinreach::ui {

inline constexpr char kYes = 'Y';
inline constexpr char kNo = 'N';

// Waits for one key and gives its code; never 0, no echo.
platform::KeyCode WaitKeyCode();
// The same, with a character key whose character code page 437 lacks as
// kKeyUnheldCharacter and the character in `character`.
platform::KeyCode WaitKeyOrCharacter(char32_t& character);

// A character key with a to z made capitals; every other key as it is.
platform::KeyCode KeyInCapitals(platform::KeyCode key);

// True when `key` is the character `capital`, in either letter case. An
// extended key is no character and matches nothing.
bool KeyIsAnswer(platform::KeyCode key, char capital);

// Waits for Y or N, ignoring every other key; true for Y.
bool WaitYesOrNo();

}  // namespace kinreach::ui
