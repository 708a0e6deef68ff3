// Texts of a database description arrive as UTF-8; the database holds them
// in code page 437.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::tools {

// False, with `error` saying why, for malformed UTF-8 or a character code
// page 437 lacks.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437, std::string& error);

}  // namespace kinreach::tools
