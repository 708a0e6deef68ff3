#include "dbwriter/short_text.h"

#include <gtest/gtest.h>

#include <string>

#include "paf/name_file.h"

namespace kinreach::dbwriter {
namespace {

// Every code at every place of a full-length text, beside letters and
// beside codes of the top half, is folded as the name tree's key folds it.
TEST(ShortTextTest, CapitalsAreTheTreeKeysForEveryCode) {
  for (int code = 1; code < 256; ++code) {
    for (std::size_t place = 0; place < 16; ++place) {
      std::string text = "aZ\x80m\xFFz@{`A\x7F" "bcdef";
      text[place] = static_cast<char>(code);
      ASSERT_EQ(InAsciiCapitals(ToShortText(text)), ToShortText(paf::NameTreeKey(text))) << code << " at " << place;
    }
  }
}

// Every length from 1 to 16: a text is its own wherever it lies, and
// apart from the text one shorter and from each with one byte changed; its
// bytes are read back from its words, up to a zero byte where it holds one.
TEST(ShortTextTest, EveryByteOfEveryLengthCounts) {
  const std::string letters = "Ingram-Fletchers";
  for (std::size_t size = 1; size <= letters.size(); ++size) {
    const std::string text = letters.substr(0, size);
    const ShortText packed = ToShortText(text);
    EXPECT_EQ(BytesOf(packed), text) << size;
    EXPECT_EQ(packed, ToShortText(("  " + letters).substr(2, size))) << size;
    EXPECT_NE(packed, ToShortText(text.substr(0, size - 1))) << size;
    for (std::size_t place = 0; place < size; ++place) {
      std::string changed = text;
      changed[place] = '\xE9';
      EXPECT_NE(packed, ToShortText(changed)) << size << " at " << place;
      EXPECT_EQ(BytesOf(ToShortText(changed)), changed) << size << " at " << place;
      changed[place] = '\0';
      EXPECT_EQ(BytesBeforeZero(ToShortText(changed)), place) << size << " at " << place;
    }
  }
}

TEST(ShortTextTest, TextsDifferingInAnyByteOrInLengthAreApart) {
  EXPECT_NE(ToShortText("Ashdown"), ToShortText("Ashdow"));
  EXPECT_NE(ToShortText("Sixteen-letters!"), ToShortText("Sixteen-letters?"));
  EXPECT_NE(ToShortText("Sixteen-letters"), ToShortText("Sixteen-letters!"));
  EXPECT_EQ(ToShortText("Lewes"), ToShortText(std::string("Lewes, Sussex").substr(0, 5)));
}

// Enough texts for the table to grow several times, many alike in their
// first eight bytes; each keeps its number and no other is found.
TEST(ShortTextTest, NumbersAreFoundAfterTheTableGrows) {
  const auto text = [](int n) { return "Fletcher-" + std::to_string(n); };
  ShortTextNumbers numbers;
  for (int n = 0; n < 5000; ++n) numbers.Put(ToShortText(text(n)), static_cast<std::uint16_t>(n + 1));
  EXPECT_EQ(numbers.Size(), 5000u);
  for (int n = 0; n < 5000; ++n) {
    const std::uint16_t* found = numbers.Find(ToShortText(text(n)));
    ASSERT_NE(found, nullptr) << n;
    EXPECT_EQ(*found, n + 1);
  }
  for (int n = 5000; n < 5100; ++n) EXPECT_EQ(numbers.Find(ToShortText(text(n))), nullptr) << n;
}

}  // namespace
}  // namespace kinreach::dbwriter
