// Answers of one key: Y/N questions and the like compare the key's
// character, made a capital, with the answer's letter.
#pragma once

#include "platform/key_codes.h"

namespace kinreach::driver {

inline constexpr char kYes = 'Y';
inline constexpr char kNo = 'N';

// True when `key` is the character `capital`, in either letter case. An
// extended key is no character and matches nothing.
bool KeyIsAnswer(platform::KeyCode key, char capital);

// Waits for Y or N, ignoring every other key; true for Y.
bool WaitYesOrNo();

}  // namespace kinreach::driver
