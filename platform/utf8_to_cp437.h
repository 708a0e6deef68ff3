// UTF-8 text, as descriptions, command lines and file names bring it, into
// the code page 437 the program and its database hold.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::platform {

// False, with `error` saying why, for malformed UTF-8 or a character code
// page 437 lacks.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437, std::string& error);

}  // namespace kinreach::platform
