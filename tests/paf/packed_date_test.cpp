#include "paf/packed_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kinreach::paf {
namespace {

std::string Hex(const PackedDate& date) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : date) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

TEST(PackedDateTest, FieldsPackIntoTheirBitsAndUnpackAgain) {
  const struct {
    DateFields fields;
    const char* bytes;
  } cases[] = {
      {{1850, 3, 12, kQualifierAbout, 0}, "73 A1 B1 00"},
      {{1750, 1, 5, kQualifierPlain, 1}, "6D 60 96 01"},
      {{1850, 0, 0, kQualifierPlain, 0}, "73 A0 02 00"},
      // Each field alone at its largest value touches only its own bits.
      {{4095, 0, 0, kQualifierBefore, 0}, "FF F0 00 00"},
      {{0, 31, 0, kQualifierBefore, 0}, "00 0F 80 00"},
      {{0, 0, 31, kQualifierBefore, 0}, "00 00 7C 00"},
      {{0, 0, 0, kQualifierAfter, 0}, "00 00 03 00"},
      {{0, 0, 0, kQualifierBefore, 255}, "00 00 00 FF"},
      {{4095, 31, 31, kQualifierAfter, 255}, "FF FF FF FF"},
  };
  for (const auto& c : cases) {
    const DateFields& f = c.fields;
    const PackedDate date = PackDate(f.year, f.monthCode, f.day, f.qualifier, f.dualOffset);
    EXPECT_EQ(Hex(date), c.bytes) << f.year << " " << f.monthCode << " " << f.day;
    EXPECT_EQ(UnpackDate(date), f) << c.bytes;
  }
}

TEST(PackedDateTest, AValueTooWideForItsFieldLeavesTheOtherFieldsAlone) {
  EXPECT_EQ(Hex(PackDate(4096 + 1850, 3 + 32, 12 + 32, kQualifierAbout + 4, 256)), "73 A1 B1 00");
}

}  // namespace
}  // namespace kinreach::paf
