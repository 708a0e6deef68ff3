#include "platform/utf8_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kinreach::platform {
namespace {

// The well-formed length refuses the bytes that the high bits alone would
// still give a length: continuation bytes, C0, C1 and F5 up.
TEST(Utf8SequenceTest, LengthFromTheLeadByte) {
  struct Case {
    std::uint8_t lead;
    int byHighBits;
    int wellFormed;
  };
  const Case cases[] = {
      {0x41, 1, 1}, {0x7F, 1, 1}, {0x80, 1, 0}, {0xBF, 1, 0}, {0xC0, 2, 0}, {0xC1, 2, 0}, {0xC2, 2, 2},
      {0xDF, 2, 2}, {0xE0, 3, 3}, {0xEF, 3, 3}, {0xF0, 4, 4}, {0xF4, 4, 4}, {0xF5, 4, 0}, {0xFF, 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8LengthByHighBits(c.lead), c.byHighBits) << std::hex << int{c.lead};
    EXPECT_EQ(Utf8SequenceLength(c.lead), c.wellFormed) << std::hex << int{c.lead};
  }
}

}  // namespace
}  // namespace kinreach::platform
