// Text as the programs' JSON output writes it.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::programs {

// A JSON string of UTF-8 text: in quotes, the quote and the backslash after
// a backslash, and each control character as \u00XX.
std::string JsonString(std::string_view utf8);

}  // namespace kinreach::programs
