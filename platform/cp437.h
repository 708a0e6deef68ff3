// Code page 437, the PC character set, against Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinreach::platform {

// The glyph a screen cell shows for a code: 1-31 and 127 are symbols,
// 0 and 255 show as blanks.
char32_t Cp437Glyph(std::uint8_t code);
// A file's name for the file system: 0-127 stay as they are, 128-255
// become their UTF-8 letters and symbols.
std::string Cp437ToUtf8(std::string_view text);
// Text for a person to read, in a file, a print job or a program's output,
// in UTF-8 as the screen shows it: the codes 1-31 and 127 as their symbols
// (a name's ESC, CR or LF does nothing where it is written), 0 as a blank,
// 128-255 as their letters and symbols.
std::string Cp437ToShownUtf8(std::string_view text);
// The code of a typed Unicode character: ASCII as itself, others by the
// table; -1 when code page 437 lacks the character.
int UnicodeToCp437(char32_t character);
// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// The capital of a letter that has both cases in code page 437: a-z, and
// the small letters with an accent whose capital the code page also has
// (ä é ñ å æ ç ö ü). Every other code, capitals included, stays.
char Cp437Capital(char code);
// The text with Cp437Capital applied to each code.
std::string InCp437Capitals(std::string_view text);

// The capital of a letter with its accent left off, for names compared
// without regard to accents: a-z, and each accented letter of the code page
// as the capital of its plain letter (é, ê, ë, è and É as E; ä, å and Ä as
// A; ñ as N). æ becomes Æ; every other code stays.
char Cp437PlainCapital(char code);
// The text with Cp437PlainCapital applied to each code.
std::string InCp437PlainCapitals(std::string_view text);

}  // namespace kinreach::platform
