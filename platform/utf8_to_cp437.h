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

// What the screen shows in place of a character code page 437 lacks, or of
// a byte that is not part of a UTF-8 character: the small square.
inline constexpr char kNotInCodePage = '\xFE';

// UTF-8 text, a file name as a rule, as the screen can show it: each
// character by its code, each the code page lacks (and each stray byte) as
// kNotInCodePage. Nothing is refused.
std::string Utf8ToCp437Shown(std::string_view utf8);

}  // namespace kinreach::platform
