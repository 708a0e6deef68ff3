/*
 * Checks the conversions between code page 437 and Unicode, and the folding of letters to capitals
 * within the code page. A code has two readings: Cp437Glyph and Cp437ToShownUtf8 give control
 * codes their screen symbols, while Cp437ToUtf8 leaves them as they are. The tests over all codes
 * compute their expected values with AppendUtf8, UnicodeToCp437 and DecodeUtf8At, so a fault in
 * one of those shows up in several tests at once.
 */
#include "platform/cp437.h"
#include "platform/utf8_to_cp437.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kinreach::platform {
namespace {

TEST(Cp437Test, GlyphsOfTheCharactersTheScreensUse) {
  struct Case {
    int code;
    char32_t glyph;
  };
  // Codes 0 and 255 both look like a blank on the screen, so a glyph does not always lead back to
  // its code.
  const Case cases[] = {
      {178, U'\u2593'}, {201, U'\u2554'}, {205, U'\u2550'}, {187, U'\u2557'}, {179, U'\u2502'},
      {17, U'\u25C4'},  {24, U'\u2191'},  {25, U'\u2193'},  {130, U'\u00E9'}, {255, U' '},
      {0, U' '},        {127, U'\u2302'}, {'A', U'A'},      {' ', U' '},      {'~', U'~'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437Glyph(static_cast<std::uint8_t>(c.code)), c.glyph) << c.code;
}

TEST(Cp437Test, TextKeepsAsciiAndSpellsTheRestInUtf8) {
  struct Case {
    std::string cp437;
    std::string utf8;
  };
  // The last control-code case gives its length because the text ends in a zero byte, which a
  // plain literal would lose.
  const Case cases[] = {
      {"Ann  12 ", "Ann  12 "},
      {"Caf\x82", "Caf\xC3\xA9"},
      {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
      {"\xFF", "\xC2\xA0"},                                                      // no-break space in text
      {std::string("\x11\x18\x19\x00", 4), std::string("\x11\x18\x19\x00", 4)},  // control codes stay
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.cp437;
}

// What a reader sees is what the screen shows: a name's control codes are
// symbols, never an escape sequence, a bell or a line end.
TEST(Cp437Test, ShownTextSpellsTheControlCodesAsTheScreenShowsThem) {
  struct Case {
    std::string cp437;
    std::string utf8;
  };
  const Case cases[] = {
      {"Ann <&\"'> 12 ", "Ann <&\"'> 12 "},
      {"Caf\x82\xFF", "Caf\u00E9\u00A0"},
      {"\x1B]0;X\x07", "\u2190]0;X\u2022"},
      {"A\r\nB\t\x0C\x08\x7F", "A\u266A\u25D9B\u25CB\u2640\u25D8\u2302"},
      {std::string("\x00\x01\x1F", 3), " \u263A\u25BC"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToShownUtf8(c.cp437), c.utf8) << c.cp437;
  for (int code = 0; code < 256; ++code) {
    // 255 is the one code where the two differ: its glyph is a plain blank, but shown text spells
    // it as the no-break space U+00A0.
    if (code == 255) continue;
    std::string glyph;
    AppendUtf8(glyph, Cp437Glyph(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(Cp437ToShownUtf8(std::string(1, static_cast<char>(code))), glyph) << code;
  }
}

TEST(Cp437Test, EveryHighCodeComesBackFromItsCharacter) {
  // The loop stops at 254 because the glyph of 255 is a plain blank and could not lead back to
  // 255. The no-break space is the character that does, as checked after the loop.
  for (int code = 128; code < 255; ++code) {
    const char32_t character = Cp437Glyph(static_cast<std::uint8_t>(code));
    EXPECT_EQ(UnicodeToCp437(character), code) << code;
    std::string utf8;
    AppendUtf8(utf8, character);
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(code))), utf8) << code;
  }
  EXPECT_EQ(UnicodeToCp437(U'\u00A0'), 255);
}

TEST(Cp437Test, TypedCharacters) {
  struct Case {
    char32_t character;
    int code;
  };
  // -1 is the answer for a character the code page lacks, which is why the code is an int and not
  // a byte.
  const Case cases[] = {
      {U'a', 'a'},      {U'\r', 13},     {U'\u00E9', 130}, {U'\u00C9', 144},
      {U'\u00DF', 225}, {U'\u20AC', -1}, {U'\u0100', -1},  {U'\U0001F600', -1},
  };
  for (const Case& c : cases) EXPECT_EQ(UnicodeToCp437(c.character), c.code) << static_cast<int>(c.character);
}

TEST(Cp437Test, Utf8EncodingByLength) {
  struct Case {
    char32_t character;
    std::string utf8;
  };
  const Case cases[] = {
      {U'A', "A"},
      {U'\u00E9', "\xC3\xA9"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u2550', "\xE2\x95\x90"},
      {U'\uFFFD', "\xEF\xBF\xBD"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    // The text starts with an "x" to show that AppendUtf8 adds to what is there instead of
    // replacing it.
    std::string out = "x";
    AppendUtf8(out, c.character);
    EXPECT_EQ(out, "x" + c.utf8) << static_cast<int>(c.character);
  }
}

// Every code against the letters that have both cases, named here by their
// characters so that a wrong code in the fold shows up.
TEST(Cp437Test, CapitalsOfTheLettersWithBothCases) {
  std::map<int, int> capitalOf;
  for (char letter = 'a'; letter <= 'z'; ++letter) capitalOf[letter] = letter - 'a' + 'A';
  const struct {
    char32_t small;
    char32_t capital;
  } accented[] = {
      {U'\u00E4', U'\u00C4'}, {U'\u00E9', U'\u00C9'}, {U'\u00F1', U'\u00D1'}, {U'\u00E5', U'\u00C5'},
      {U'\u00E6', U'\u00C6'}, {U'\u00E7', U'\u00C7'}, {U'\u00F6', U'\u00D6'}, {U'\u00FC', U'\u00DC'},
  };
  for (const auto& pair : accented) capitalOf[UnicodeToCp437(pair.small)] = UnicodeToCp437(pair.capital);
  // 26 plain and 8 accented letters make 34. A smaller map would mean that two small letters came
  // out as the same code, and a key of -1 that one of them was not found in the code page.
  ASSERT_EQ(capitalOf.size(), 34u);
  ASSERT_EQ(capitalOf.count(-1), 0u);

  for (int code = 0; code < 256; ++code) {
    const auto found = capitalOf.find(code);
    // A code that is not in the map must come back unchanged. That covers accented small letters
    // whose capital the code page lacks, such as 0x85.
    const int expected = found == capitalOf.end() ? code : found->second;
    EXPECT_EQ(static_cast<std::uint8_t>(Cp437Capital(static_cast<char>(code))), expected) << code;
  }
  // A text keeps its length and every code that is no small letter.
  EXPECT_EQ(InCp437Capitals("\x84ngsby Ren\x82" "e 1\x85\xE1\x8E"), "\x8ENGSBY REN\x90" "E 1\x85\xE1\x8E");
  EXPECT_EQ(InCp437Capitals(std::string("a\0b", 3)), std::string("A\0B", 3));
}

// Every accented letter of the code page becomes the capital of its plain
// letter, by the Unicode letter each code shows; nothing else changes but a
// to z and æ.
TEST(Cp437Test, PlainCapitalsOfTheAccentedLetters) {
  // Each entry is an accented letter in UTF-8 followed by its plain capital in ASCII. DecodeUtf8At
  // moves the position past the letter, so for "éE" it goes from 0 to 2, and the byte there, E,
  // becomes the expected result for code 130.
  const std::string plainOf[] = {
      "ÇC", "üU", "éE", "âA", "äA", "àA", "åA", "çC", "êE", "ëE", "èE", "ïI", "îI", "ìI", "ÄA", "ÅA", "ÉE",
      "ôO", "öO", "òO", "ûU", "ùU", "ÿY", "ÖO", "ÜU", "áA", "íI", "óO", "úU", "ñN", "ÑN",
  };
  std::map<int, int> expected;
  for (const std::string& pair : plainOf) {
    std::size_t at = 0;
    char32_t letter = 0;
    ASSERT_TRUE(DecodeUtf8At(pair, at, letter)) << pair;
    expected[UnicodeToCp437(letter)] = static_cast<unsigned char>(pair[at]);
  }
  expected[0x91] = 0x92;  // æ to Æ
  for (int code = 'a'; code <= 'z'; ++code) expected[code] = code - 'a' + 'A';
  for (int code = 0; code < 256; ++code) {
    const auto found = expected.find(code);
    const int plain = found == expected.end() ? code : found->second;
    EXPECT_EQ(static_cast<std::uint8_t>(Cp437PlainCapital(static_cast<char>(code))), plain) << code;
  }
  // The literal is split after \x82 because a hex escape takes in every hex digit that follows,
  // and "e" is one.
  EXPECT_EQ(InCp437PlainCapitals("Ren\x82" "e \x8ENGSBY \xE1"), "RENEE ANGSBY \xE1");
}

}  // namespace
}  // namespace kinreach::platform
