/*
 * Converts code page 437 bytes to Unicode characters and UTF-8 and back, and raises letters to
 * capitals within the code page. One table serves the codes from 128 both ways: read by position
 * it turns a code into its character, searched it turns a character back into its code. A second
 * table holds the screen symbols of the codes below 32 and serves the glyph path alone. The
 * functions for whole text go code by code, through AppendUtf8 or the single-code capital
 * functions.
 */
#include "platform/cp437.h"

#include <array>

#include "platform/letter_case.h"

namespace kinreach::platform {
namespace {

// Indexed by the code itself. UnicodeToCp437 does not search it, so a symbol such as U+263A has no
// code there.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// A code's character stands at code - 128: é, code 130, is at index 2. UnicodeToCp437 works the
// code out from the index, so the order matters in both directions.
constexpr std::array<char32_t, 128> kHighCharacters = {
    // 128
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 144
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 160
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 176
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 192
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 208
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 224
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 240
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

// The accented letters that have both cases, as {small, capital}.
struct LetterPair {
  std::uint8_t small;
  std::uint8_t capital;
};
// Looked up by the small letter. Letters such as ÿ and à have no row, as the code page lacks their
// capitals.
constexpr std::array<LetterPair, 8> kAccentedPairs = {{
    {132, 142},  // a diaeresis
    {130, 144},  // e acute
    {164, 165},  // n tilde
    {134, 143},  // a ring
    {145, 146},  // ae
    {135, 128},  // c cedilla
    {148, 153},  // o diaeresis
    {129, 154},  // u diaeresis
}};

}  // namespace

char32_t Cp437Glyph(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code == 127) return U'\u2302';
  // Must come before the table, which holds the no-break space for 255.
  if (code == 255) return U' ';
  if (code < 128) return code;
  return kHighCharacters[code - 128];
}

// The lead byte tells the length and each later byte carries six bits: é, U+00E9, gives C3 A9, and
// U+2502 gives E2 94 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A plain char may be signed, which would make the codes from 128 negative and spoil both the
    // comparison and the index.
    const auto code = static_cast<std::uint8_t>(c);
    AppendUtf8(out, code < 128 ? char32_t{code} : kHighCharacters[code - 128]);
  }
  return out;
}

std::string Cp437ToShownUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    // 255 is a blank on the screen, and in text the no-break space it stands for.
    AppendUtf8(out, code == 255 ? kHighCharacters[code - 128] : Cp437Glyph(code));
  }
  return out;
}

// Code 0 is a valid answer, so callers must test for a result below 0, not for zero.
int UnicodeToCp437(char32_t character) {
  if (character < 128) return static_cast<int>(character);
  for (std::size_t i = 0; i < kHighCharacters.size(); ++i) {
    if (kHighCharacters[i] == character) return static_cast<int>(128 + i);
  }
  return -1;
}

char Cp437Capital(char code) {
  const auto byte = static_cast<std::uint8_t>(code);
  if (byte < 128) return AsciiCapital(code);  // ASCII: a to z only
  for (const LetterPair& pair : kAccentedPairs) {
    if (byte == pair.small) return static_cast<char>(pair.capital);
  }
  return code;
}

std::string InCp437Capitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = Cp437Capital(c);
  return capitals;
}

// Unlike Cp437Capital, this turns ö (148, index 20) into O, not Ö. Both æ and Æ give the one byte
// \x92, code 146, so a text keeps its length.
char Cp437PlainCapital(char code) {
  // The plain capitals of the codes from 128 (Ç ü é â ä à å ç ê ë è ï î ì
  // Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü) and from 160 (á í ó ú ñ Ñ).
  static constexpr std::string_view kFrom128 = "CUEAAAACEEEIIIAAE\x92\x92OOOUUYOU";
  static constexpr std::string_view kFrom160 = "AIOUNN";
  const auto byte = static_cast<std::uint8_t>(code);
  if (byte >= 128 && byte - 128u < kFrom128.size()) return kFrom128[byte - 128u];
  if (byte >= 160 && byte - 160u < kFrom160.size()) return kFrom160[byte - 160u];
  // Reached by a to z, which still need their capitals, and by codes outside both tables, which
  // stay.
  return Cp437Capital(code);
}

std::string InCp437PlainCapitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = Cp437PlainCapital(c);
  return capitals;
}

}  // namespace kinreach::platform
