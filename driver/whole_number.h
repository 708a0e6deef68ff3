// Reading a typed entry as a whole number.
#pragma once

#include <cstdint>
#include <string_view>

namespace kinreach::driver {

// Blanks around the entry are ignored; an optional sign and one or more
// digits follow. An empty entry reads as 0. A number beyond 32 bits is held
// at the nearest 32-bit value. False for anything else.
bool ParseWholeNumber(std::string_view text, std::int32_t& number);

}  // namespace kinreach::driver
