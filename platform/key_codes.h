// Key codes: a character key gives its code (1-255), an extended key its PC
// scan code times 256, as a signed 16-bit value. 0 means no key.
#pragma once

#include <cstdint>

namespace kinreach::platform {

using KeyCode = std::int16_t;

constexpr KeyCode ExtendedKey(int scanCode) {
  return static_cast<KeyCode>(static_cast<std::uint16_t>(scanCode << 8));
}

inline constexpr KeyCode kNoKey = 0;
inline constexpr KeyCode kKeyBackspace = 8;
inline constexpr KeyCode kKeyTab = 9;
inline constexpr KeyCode kKeyEnter = 13;
inline constexpr KeyCode kKeyEsc = 27;
inline constexpr KeyCode kKeyCtrlQ = 17;
inline constexpr KeyCode kKeyCtrlY = 25;

inline constexpr KeyCode kKeyShiftTab = ExtendedKey(15);
inline constexpr KeyCode kKeyF1 = ExtendedKey(59);
inline constexpr KeyCode kKeyF2 = ExtendedKey(60);
inline constexpr KeyCode kKeyF3 = ExtendedKey(61);
inline constexpr KeyCode kKeyF10 = ExtendedKey(68);
inline constexpr KeyCode kKeyF11 = ExtendedKey(133);
inline constexpr KeyCode kKeyF12 = ExtendedKey(134);
inline constexpr KeyCode kKeyHome = ExtendedKey(71);
inline constexpr KeyCode kKeyUp = ExtendedKey(72);
inline constexpr KeyCode kKeyPgUp = ExtendedKey(73);
inline constexpr KeyCode kKeyLeft = ExtendedKey(75);
inline constexpr KeyCode kKeyRight = ExtendedKey(77);
inline constexpr KeyCode kKeyEnd = ExtendedKey(79);
inline constexpr KeyCode kKeyDown = ExtendedKey(80);
inline constexpr KeyCode kKeyPgDn = ExtendedKey(81);
inline constexpr KeyCode kKeyIns = ExtendedKey(82);
inline constexpr KeyCode kKeyDel = ExtendedKey(83);
inline constexpr KeyCode kKeyCtrlLeft = ExtendedKey(115);
inline constexpr KeyCode kKeyCtrlRight = ExtendedKey(116);

// A character key whose character code page 437 lacks. Only
// TakeKeyOrCharacter gives it, with the character beside it; every other
// way of taking keys passes over such a key.
inline constexpr KeyCode kKeyUnheldCharacter = ExtendedKey(255);

// F1-F10 are scan codes 59-68 in a row.
constexpr KeyCode FunctionKey(int number) {
  return number <= 10 ? ExtendedKey(58 + number) : ExtendedKey(122 + number);
}

}  // namespace kinreach::platform
