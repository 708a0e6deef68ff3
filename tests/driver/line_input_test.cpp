// The one-line entry and the reading of whole numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "driver/line_input.h"
#include "driver/whole_number.h"
#include "platform/key_codes.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"

namespace kinreach::driver {
namespace {

using platform::MemoryBackend;

struct LineCase {
  const char* what;
  int column;  // where the entry starts on row 5
  std::vector<platform::KeyCode> keys;  // Enter follows
  std::string text;
  std::string shown;  // from the entry's column
  int beeps;
};

class LineInputTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineInputTest, KeysEditTheEntry) {
  const LineCase& c = GetParam();
  MemoryBackend screen;
  platform::SetColours(7, 1);
  platform::ClearScreen();
  platform::PlaceCursor(5, c.column);
  for (platform::KeyCode key : c.keys) screen.Key(key);
  screen.Key(platform::kKeyEnter);
  EXPECT_EQ(ReadLine(), c.text);
  EXPECT_EQ(MemoryBackend::ShownRow(5).substr(static_cast<std::size_t>(c.column - 1)),
            c.shown + std::string(static_cast<std::size_t>(81 - c.column) - c.shown.size(), ' '));
  EXPECT_EQ(screen.Beeps(), c.beeps);
  EXPECT_EQ(platform::CellAt(0, 5, c.column).attribute, platform::MakeAttribute(7, 1));
}

std::vector<platform::KeyCode> Characters(const std::string& text) {
  std::vector<platform::KeyCode> keys;
  for (unsigned char c : text) keys.push_back(static_cast<platform::KeyCode>(c));
  return keys;
}

std::vector<platform::KeyCode> Joined(std::vector<platform::KeyCode> a, const std::vector<platform::KeyCode>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Digits that say where in the line they stand: "0123456789012...".
std::string Counting(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('0' + i % 10));
  return text;
}

const std::string kMark(1, '\x11');  // the left-pointing arrow before a scrolled line
const std::string kLongest = Counting(255);

// From column 71 the room is 9 cells, columns 71-79; the cursor takes 80.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineInputTest,
    ::testing::Values(
        LineCase{"Typed", 12, Characters("C:\\Paf data"), "C:\\Paf data", "C:\\Paf data", 0},
        LineCase{"Empty", 12, {}, "", "", 0},
        LineCase{"BackspaceTakesTheLast", 12, Joined(Characters("abc"), {8, 'd'}), "abd", "abd", 0},
        LineCase{"EscClearsAll", 12, Joined(Characters("abc"), {27, 'x'}), "x", "x", 0},
        LineCase{"BackspaceOnNothing", 12, {8, 'a'}, "a", "a", 1},
        LineCase{"ControlAndExtendedKeysDoNothing", 12,
                 {'a', platform::kKeyTab, platform::kKeyCtrlQ, platform::kKeyF1, platform::kKeyLeft,
                  platform::kKeyDel, 'b'},
                 "ab", "ab", 5},
        LineCase{"HighCharactersAreKept", 1, {128, 178, 255}, "\x80\xb2\xff", "\x80\xb2\xff", 0},
        LineCase{"FillsTheRoomWithoutAMark", 71, Characters("abcdefghi"), "abcdefghi", "abcdefghi", 0},
        LineCase{"WiderThanTheRoomShowsTheEndBehindTheMark", 71, Characters("abcdefghijkl"), "abcdefghijkl",
                 kMark + "efghijkl", 0},
        LineCase{"BackspaceScrollsTheStartBackIntoView", 71, Joined(Characters("abcdefghij"), {8}), "abcdefghi",
                 "abcdefghi", 0},
        LineCase{"BackspaceWhileScrolledShowsOneMoreOfTheStart", 71, Joined(Characters("abcdefghijkl"), {8}),
                 "abcdefghijk", kMark + "defghijk", 0},
        LineCase{"EscClearsAScrolledLine", 71, Joined(Characters("abcdefghijkl"), {27, 'x'}), "x", "x", 0},
        LineCase{"AtMost255WithTheToneBeyond", 1, Characters(kLongest + "xy"), kLongest,
                 kMark + kLongest.substr(255 - 78), 2},
        LineCase{"BackspaceAtTheLongestMakesRoomAgain", 1, Joined(Characters(kLongest), {8, 'x'}),
                 kLongest.substr(0, 254) + "x", kMark + kLongest.substr(255 - 78, 77) + "x", 0}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.what); });

TEST(LineInput, CursorShowsWhileTyping) {
  MemoryBackend screen;
  platform::SetCursorVisible(false);
  platform::PlaceCursor(20, 12);
  screen.Type("ab");
  screen.Call([] {
    EXPECT_TRUE(platform::CursorVisible());
    EXPECT_EQ(platform::CursorRow(), 20);
    EXPECT_EQ(platform::CursorColumn(), 14);
  });
  screen.Key(8);
  screen.Call([] { EXPECT_EQ(platform::CursorColumn(), 13); });
  screen.Key(platform::kKeyEnter);
  EXPECT_EQ(ReadLine(), "a");
  EXPECT_FALSE(platform::CursorVisible());
}

// A name's line takes the characters code page 437 lacks once it begins as
// a Linux path, each shown as the stand-in and given back as typed; a DOS
// name, and every other line, takes their plain letters, as before.
TEST(LineInput, ANameLineTakesEveryCharacterOfALinuxPath) {
  struct Case {
    std::vector<std::string> typed;  // UTF-8, as the terminal sends it; between the parts a Backspace
    std::string cp437;               // given back, and shown
    std::string utf8;
  };
  const Case cases[] = {
      {{"/srv/\xC3\x98vre/\xE6\x97\xA5\xE6\x9C\xAC"}, "/srv/\xFEvre/\xFE\xFE", "/srv/\xC3\x98vre/\xE6\x97\xA5\xE6\x9C\xAC"},
      {{"~/\xC5\x81\xC3\xB3" "d\xC5\xBA"}, "~/\xFE\xA2" "d\xFE", "~/\xC5\x81\xC3\xB3" "d\xC5\xBA"},  // Łódź
      {{"/\xC3\x98\xC3\x98", "x\xC3\x85"}, "/\xFEx\x8F", "/\xC3\x98x\xC3\x85"},  // Backspace takes a stand-in back
      {{"C:\\\xC3\x98vre\xC5\x93"}, "C:\\Ovreoe", "C:\\Ovreoe"},  // a DOS name: Ø and œ as their plain letters
      {{"\xC3\x98/vre"}, "O/vre", "O/vre"},  // not yet a Linux path when the Ø came
  };
  for (const Case& c : cases) {
    MemoryBackend screen;
    platform::ClearScreen();
    platform::PlaceCursor(5, 1);
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
      if (i > 0) screen.Key(platform::kKeyBackspace);
      screen.TypeUtf8(c.typed[i]);
    }
    screen.Key(platform::kKeyEnter);
    const TypedLine line = ReadNameLine();
    EXPECT_EQ(line.cp437, c.cp437) << c.utf8;
    EXPECT_EQ(line.utf8, c.utf8) << c.utf8;
    EXPECT_EQ(MemoryBackend::ShownText(5, 1, c.cp437.size()), c.cp437) << c.utf8;
    EXPECT_EQ(screen.Beeps(), 0) << c.utf8;
  }
  MemoryBackend screen;
  screen.TypeUtf8("/\xC3\x98\xCC\x81" "12");  // Ø and a lone accent
  screen.Key(platform::kKeyEnter);
  EXPECT_EQ(ReadLine(), "/O12");
}

// On a shaded row, as over the title screen: the entry writes only the cells
// it has used, never column 80 and never the next row, and the cursor stays
// after the last character shown.
TEST(LineInput, ScrolledLineKeepsToItsRoom) {
  MemoryBackend screen;
  constexpr char kShade = '\xb2';
  const std::string shaded(80, kShade);
  platform::PlaceCursor(5, 1);
  platform::WriteText(shaded + shaded);  // rows 5 and 6
  platform::PlaceCursor(5, 71);
  const auto expectRow = [shaded](const std::string& fromColumn71, int cursorColumn) {
    return [=] {
      EXPECT_EQ(MemoryBackend::ShownRow(5), shaded.substr(0, 70) + fromColumn71);
      EXPECT_EQ(MemoryBackend::ShownRow(6), shaded);
      EXPECT_EQ(platform::CursorRow(), 5);
      EXPECT_EQ(platform::CursorColumn(), cursorColumn);
    };
  };
  screen.Type("ab");
  screen.Call(expectRow("ab" + std::string(8, kShade), 73));
  screen.Type("cdefghijklmnop");
  screen.Call(expectRow(kMark + "ijklmnop" + kShade, 80));
  screen.Keys({8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
  screen.Call(expectRow("abc" + std::string(6, ' ') + kShade, 74));
  screen.Key(platform::kKeyEnter);
  EXPECT_EQ(ReadLine(), "abc");
}

struct NumberCase {
  std::string text;
  bool isNumber;
  std::int32_t number;
};

TEST(WholeNumber, EntriesReadAsNumbersOrNot) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const NumberCase cases[] = {
      {"", true, 0},
      {"   ", true, 0},
      {"5", true, 5},
      {"  12 ", true, 12},
      {"+7", true, 7},
      {"-1", true, -1},
      {"007", true, 7},
      {"2147483647", true, kMax},
      {"2147483648", true, kMax},
      {"99999999999999999999999", true, kMax},
      {"-2147483648", true, kMin},
      {"-99999999999", true, kMin},
      {"1 2", false, 0},
      {"12a", false, 0},
      {"-", false, 0},
      {"+-3", false, 0},
      {"1.5", false, 0},
      {"0x1", false, 0},
  };
  for (const NumberCase& c : cases) {
    std::int32_t number = -12345;
    EXPECT_EQ(ParseWholeNumber(c.text, number), c.isNumber) << '"' << c.text << '"';
    if (c.isNumber) {
      EXPECT_EQ(number, c.number) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace kinreach::driver
