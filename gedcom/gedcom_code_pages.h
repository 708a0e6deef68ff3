// The single-byte character sets of DOS and the Macintosh that GEDCOM files
// are found in besides those of the standard, as Unicode: each defines all
// 256 bytes, the first 128 as ASCII.
#pragma once

#include <cstdint>

namespace kinreach::gedcom {

// Code page 850 (DOS, Western Europe).
char32_t Cp850Character(std::uint8_t byte);

// Mac OS Roman.
char32_t MacRomanCharacter(std::uint8_t byte);

}  // namespace kinreach::gedcom
