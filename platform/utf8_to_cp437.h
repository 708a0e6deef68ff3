// UTF-8 text, as descriptions, command lines and file names bring it, into
// the code page 437 the program and its database hold.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::platform {

// Decodes the character at `position` and moves past it; false, with
// `position` unchanged, for a malformed sequence (overlong forms, surrogates
// and code points past U+10FFFF included).
bool DecodeUtf8At(std::string_view text, std::size_t& position, char32_t& character);

// False, with `error` saying why, for malformed UTF-8 or a character code
// page 437 lacks.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437, std::string& error);

}  // namespace kinreach::platform
