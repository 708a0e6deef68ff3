/*
 * Turns one byte of code page 850 or Mac OS Roman into its Unicode character by table lookup. Each
 * set has a constant table for its upper 128 bytes only, and both public functions pass theirs to
 * one shared lookup, which answers the ASCII half itself. There is no failure result, since each
 * byte value has an entry or stands for itself. Nothing here changes after compilation, so calls
 * may come in any order and from several threads.
 */
#include "gedcom/gedcom_code_pages.h"

#include <array>

namespace kinreach::gedcom {
namespace {

// Code page 850, the DOS code page of Western Europe, from 0x80 on.
constexpr std::array<char32_t, 128> kCp850High = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00F8', U'\u00A3', U'\u00D8', U'\u00D7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u00AE', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u00C1', U'\u00C2', U'\u00C0',
    U'\u00A9', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u00A2', U'\u00A5', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u00E3', U'\u00C3',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u00A4',
    U'\u00F0', U'\u00D0', U'\u00CA', U'\u00CB', U'\u00C8', U'\u0131', U'\u00CD', U'\u00CE',
    U'\u00CF', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u00A6', U'\u00CC', U'\u2580',
    U'\u00D3', U'\u00DF', U'\u00D4', U'\u00D2', U'\u00F5', U'\u00D5', U'\u00B5', U'\u00FE',
    U'\u00DE', U'\u00DA', U'\u00DB', U'\u00D9', U'\u00FD', U'\u00DD', U'\u00AF', U'\u00B4',
    U'\u00AD', U'\u00B1', U'\u2017', U'\u00BE', U'\u00B6', U'\u00A7', U'\u00F7', U'\u00B8',
    U'\u00B0', U'\u00A8', U'\u00B7', U'\u00B9', U'\u00B3', U'\u00B2', U'\u25A0', U'\u00A0',
};

// The Macintosh's Roman character set from 0x80 on (0xDB the euro sign, as
// from Mac OS 8.5; 0xF0 the Apple sign, which Unicode has no place for but
// its private area).
constexpr std::array<char32_t, 128> kMacRomanHigh = {
    U'\u00C4', U'\u00C5', U'\u00C7', U'\u00C9', U'\u00D1', U'\u00D6', U'\u00DC', U'\u00E1',
    U'\u00E0', U'\u00E2', U'\u00E4', U'\u00E3', U'\u00E5', U'\u00E7', U'\u00E9', U'\u00E8',
    U'\u00EA', U'\u00EB', U'\u00ED', U'\u00EC', U'\u00EE', U'\u00EF', U'\u00F1', U'\u00F3',
    U'\u00F2', U'\u00F4', U'\u00F6', U'\u00F5', U'\u00FA', U'\u00F9', U'\u00FB', U'\u00FC',
    U'\u2020', U'\u00B0', U'\u00A2', U'\u00A3', U'\u00A7', U'\u2022', U'\u00B6', U'\u00DF',
    U'\u00AE', U'\u00A9', U'\u2122', U'\u00B4', U'\u00A8', U'\u2260', U'\u00C6', U'\u00D8',
    U'\u221E', U'\u00B1', U'\u2264', U'\u2265', U'\u00A5', U'\u00B5', U'\u2202', U'\u2211',
    U'\u220F', U'\u03C0', U'\u222B', U'\u00AA', U'\u00BA', U'\u03A9', U'\u00E6', U'\u00F8',
    U'\u00BF', U'\u00A1', U'\u00AC', U'\u221A', U'\u0192', U'\u2248', U'\u2206', U'\u00AB',
    U'\u00BB', U'\u2026', U'\u00A0', U'\u00C0', U'\u00C3', U'\u00D5', U'\u0152', U'\u0153',
    U'\u2013', U'\u2014', U'\u201C', U'\u201D', U'\u2018', U'\u2019', U'\u00F7', U'\u25CA',
    U'\u00FF', U'\u0178', U'\u2044', U'\u20AC', U'\u2039', U'\u203A', U'\uFB01', U'\uFB02',
    U'\u2021', U'\u00B7', U'\u201A', U'\u201E', U'\u2030', U'\u00C2', U'\u00CA', U'\u00C1',
    U'\u00CB', U'\u00C8', U'\u00CD', U'\u00CE', U'\u00CF', U'\u00CC', U'\u00D3', U'\u00D4',
    U'\uF8FF', U'\u00D2', U'\u00DA', U'\u00DB', U'\u00D9', U'\u0131', U'\u02C6', U'\u02DC',
    U'\u00AF', U'\u02D8', U'\u02D9', U'\u02DA', U'\u00B8', U'\u02DD', U'\u02DB', U'\u02C7',
};

// The position in `high` is the byte less 0x80, so a table's order is its meaning: an entry added
// or dropped shifts each one after it. The compiler refuses a 129th entry, but a missing one
// passes unnoticed and leaves U+0000 at the end.
char32_t FromTable(const std::array<char32_t, 128>& high, std::uint8_t byte) {
  // Bytes 0 to 0x7F return as their own number, control codes too: 0x09 stays a tab. The test
  // keeps the subtraction from going below zero, and the highest byte, 0xFF, reads entry 127, the
  // last.
  return byte < 0x80 ? char32_t{byte} : high[byte - 0x80];
}

}  // namespace

// Byte 0x82 reads entry 2, U+00E9; 0xD5 reads entry 85, U+0131.
char32_t Cp850Character(std::uint8_t byte) { return FromTable(kCp850High, byte); }

// The same letter stands elsewhere here: U+00E9 is entry 14, byte 0x8E, and 0xD5 gives U+2019, so
// bytes decoded with the wrong table give wrong letters without any error.
char32_t MacRomanCharacter(std::uint8_t byte) { return FromTable(kMacRomanHigh, byte); }

}  // namespace kinreach::gedcom
