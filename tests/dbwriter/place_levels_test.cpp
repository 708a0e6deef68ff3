/*
 * Runs SplitPlace over tables of places, comparing the levels of sound places and the exact
 * message of refused ones. Each case starts with fresh levels and an empty error, so nothing
 * carries over from the case before.
 */
#include "dbwriter/place_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kinreach::dbwriter {
namespace {

using namespace std::string_view_literals;

TEST(PlaceLevelsTest, LevelsAreSplitAtCommasAndTrimmedOfBlanks) {
  // A place of blanks alone has no levels, while a lone comma has two empty ones: an empty level
  // keeps its position, so "a,,b" still puts "b" third.
  const struct {
    std::string_view place;
    PlaceLevelViews levels;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"Leeds", {"Leeds"}},
      {" Leeds ,\tYorkshire,England\t", {"Leeds", "Yorkshire", "England"}},
      {"a,,b", {"a", "", "b"}},
      {",", {"", ""}},
      {"a, b ,c , d", {"a", "b", "c", "d"}},
      {"Sixteen-letters!, X", {"Sixteen-letters!", "X"}},
  };
  for (const auto& c : cases) {
    PlaceLevelViews levels;
    std::string error;
    EXPECT_TRUE(SplitPlace(c.place, levels, error)) << c.place << ": " << error;
    EXPECT_EQ(levels, c.levels) << c.place;
  }
}

// The levels are checked in order, so the first level at fault is told,
// and a fifth level only once the four before it are sound.
TEST(PlaceLevelsTest, APlaceNoEntriesCanHoldIsRefusedWithTheFirstFault) {
  // The sv suffix keeps the bytes after an embedded zero, where a plain literal would end.
  // "Seventeen\0letters" has 9 + 1 + 7 = 17 characters, and its length is told before its zero
  // byte.
  const struct {
    std::string_view place;
    std::string_view error;
  } cases[] = {
      {"a,b,c,d,e", "place \"a,b,c,d,e\" has more than four levels"sv},
      {"a,b,c,d,", "place \"a,b,c,d,\" has more than four levels"sv},
      {"a, Seventeen-letters ,c,d,e", "\"Seventeen-letters\" is longer than 16 characters"sv},
      {"a,b,c,d,Seventeen-letters", "place \"a,b,c,d,Seventeen-letters\" has more than four levels"sv},
      {"a,b\0c,Seventeen-letters"sv, "a name holds a zero byte"sv},
      {"Seventeen\0letters, a"sv, "\"Seventeen\0letters\" is longer than 16 characters"sv},
  };
  for (const auto& c : cases) {
    PlaceLevelViews levels;
    std::string error;
    EXPECT_FALSE(SplitPlace(c.place, levels, error)) << c.place;
    EXPECT_EQ(error, c.error) << c.place;
  }
}

}  // namespace
}  // namespace kinreach::dbwriter
