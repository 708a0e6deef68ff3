#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace kinreach::platform {
namespace {

TEST(Cp437Test, GlyphsOfTheCharactersTheScreensUse) {
  struct Case {
    int code;
    char32_t glyph;
  };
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

TEST(Cp437Test, EveryHighCodeComesBackFromItsCharacter) {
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
    std::string out = "x";
    AppendUtf8(out, c.character);
    EXPECT_EQ(out, "x" + c.utf8) << static_cast<int>(c.character);
  }
}

}  // namespace
}  // namespace kinreach::platform
