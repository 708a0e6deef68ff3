/*
 * Checks the four-byte stored form of a date in both directions: separate fields against bits,
 * typed text against bytes, and bytes against display text. EncodeDate turns typed text into the
 * same PackedDate that PackDate builds from numbers, so its result can be checked as bytes through
 * Hex, as fields through UnpackDate or as text through DecodeDate. Numbers that do not fit are
 * treated in two ways: PackDate cuts them to their bits, while EncodeDate stores 0 for them. The
 * tests share no state and can run in any order.
 */
#include "paf/packed_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "tests/paf/date_bytes.h"

namespace kinreach::paf {

// Failures show the fields, not the object's bytes.
void PrintTo(const DateFields& f, std::ostream* out) {
  *out << "{year " << f.year << ", month " << f.monthCode << ", day " << f.day << ", qualifier " << f.qualifier
       << ", dual " << f.dualOffset << "}";
}

namespace {

using paf::test::Hex;

TEST(PackedDateTest, FieldsPackIntoTheirBitsAndUnpackAgain) {
  // The bits run from the high end of the first byte: 12 of year, 5 of month code, 5 of day, 2 of
  // qualifier, 8 of dual offset. In the first case 1850 is hex 73A; month 3, day 12 and qualifier
  // 1 are 00011 01100 01, hex 1B1; the offset adds 00, which gives 73 A1 B1 00.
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
  // Each argument is its field's value plus a multiple of the field's range, so cutting it to its
  // own width gives 1850, 3, 12, About and 0 again. Without the cut, the extra bit would land in
  // the neighbouring field.
  EXPECT_EQ(Hex(PackDate(4096 + 1850, 3 + 32, 12 + 32, kQualifierAbout + 4, 256)), "73 A1 B1 00");
}

// Bytes written as in "73 A1 B1 00".
PackedDate FromHex(const std::string& hex) {
  PackedDate date{};
  // Each byte takes three characters, two digits and a blank, so byte 1 of "73 A1 B1 00" is read
  // at position 3. A shorter text would make substr or stoi throw.
  for (std::size_t i = 0; i < date.size(); ++i) {
    date[i] = static_cast<char>(std::stoi(hex.substr(i * 3, 2), nullptr, 16));
  }
  return date;
}

TEST(PackedDateTest, TypedDatesEncodeToTheirBytesAndDecodeToTheDisplayText) {
  // The first number is taken as the day and the next as the year. A day above 31 or a year above
  // 4095 is stored as 0, so "1850 MAR" loses its 1850 and keeps only the month. The part after a
  // slash is dropped on encoding, leaving the dual offset at 0.
  const struct {
    const char* typed;
    const char* bytes;
    const char* shown;
  } cases[] = {
      {"ABT 12 MAR 1850", "73 A1 B1 00", "ABT  12 Mar 1850"},
      {"12 mar 1850", "73 A1 B2 00", " 12 Mar 1850"},
      {"BEF 1 JAN 1700", "6A 40 84 00", "BEF  1 Jan 1700"},
      {"3 SEPTEMBER 1901", "76 D4 8E 00", " 3 Sep 1901"},
      {"12 MAR 1850/51", "73 A1 B2 00", " 12 Mar 1850"},
      {"40 MAR 1850", "73 A1 82 00", "Mar 1850"},
      {"12 MAR 5000", "00 01 B2 00", " 12 Mar"},
      {"12 1850", "73 A0 32 00", " 12  1850"},
      {"1850 MAR", "00 01 82 00", "Mar"},
      {"SEE NOTE 0 0", "00 06 82 00", "SEE NOTES"},
      // The qualifier after the day, and two month names: the earlier month
      // of the list wins.
      {"12 aft 1850", "73 A0 33 00", "AFT  12  1850"},
      {"1 DEC JAN 1700", "6A 40 86 00", " 1 Jan 1700"},
  };
  for (const auto& c : cases) {
    const PackedDate date = EncodeDate(c.typed);
    EXPECT_EQ(Hex(date), c.bytes) << c.typed;
    EXPECT_EQ(DecodeDate(date), c.shown) << c.typed;
    // Encodable does not mean that nothing is lost: "40 MAR 1850" passes here although its day is
    // gone.
    EXPECT_TRUE(DateTextEncodable(c.typed)) << c.typed;
  }
}

TEST(PackedDateTest, StoredDatesDecodeToTheDisplayText) {
  // The dual offset is added to the year for display: 6D 60 96 01 holds 1750 and 1, shown as 1750/
  // 1751. Qualifier 0 is Before, so a bare year with no qualifier bits set shows BEF.
  const struct {
    const char* bytes;
    const char* shown;
  } cases[] = {
      {"73 A0 02 00", " 1850"},
      {"6D 60 96 01", " 5 Jan 1750/ 1751"},
      {"00 0C 02 00", "CHILD"},
      {"00 00 00 00", ""},
      {"73 A0 00 00", "BEF  1850"},
      {"73 A0 03 00", "AFT  1850"},
      // A qualifier without a year shows no word.
      {"00 01 B1 00", " 12 Mar"},
      {"00 00 01 00", ""},
      // A status code shows its word alone, whatever the other bits hold; a
      // code without a word shows nothing.
      {"73 A9 B1 05", "STILLBORN"},
      {"FF F6 FF FF", "SEE NOTES"},
      {"73 AC B1 00", ""},
      {"FF FF FF FF", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeDate(FromHex(c.bytes)), c.shown) << c.bytes;
}

// Texts with no blank after the first number, texts without a digit, numbers
// too large for a field and decimal fractions.
TEST(PackedDateTest, TextsOutsideTheDayFirstFormEncodeByTheirEvidentMeaning) {
  // A fraction is rounded to the nearest whole number, a half going to the even one, before the
  // range check. So 12.5 gives 12 and 13.5 gives 14, while 31.5 becomes 32 and 4095.5 becomes
  // 4096, which no longer fit and are stored as 0. A status word sets the qualifier to Plain even
  // after ABT, and the longer word has to win where one contains another, as with UNCLEARED and
  // CLEARED.
  const struct {
    const char* typed;
    DateFields fields;
  } cases[] = {
      {"1850", {1850, 0, 0, kQualifierPlain, 0}},
      {"MAR 1850", {1850, 3, 0, kQualifierPlain, 0}},
      {"ABT 1850", {1850, 0, 0, kQualifierAbout, 0}},
      {"1850/51", {1850, 0, 0, kQualifierPlain, 0}},
      {"aft march 1850/51", {1850, 3, 0, kQualifierAfter, 0}},
      {"5000", {0, 0, 0, kQualifierPlain, 0}},
      {"MAR", {0, 3, 0, kQualifierPlain, 0}},
      {"december", {0, 12, 0, kQualifierPlain, 0}},
      {"BEF SEPT", {0, 9, 0, kQualifierBefore, 0}},
      {"see note", {0, 13, 0, kQualifierPlain, 0}},
      {"SEENOTE", {0, 13, 0, kQualifierPlain, 0}},
      {"SEE NOTES", {0, 13, 0, kQualifierPlain, 0}},
      {"submitted", {0, 14, 0, kQualifierPlain, 0}},
      {"CLEARED", {0, 15, 0, kQualifierPlain, 0}},
      {"UNCLEARED", {0, 16, 0, kQualifierPlain, 0}},
      {"COMPLETED", {0, 17, 0, kQualifierPlain, 0}},
      {"CANCELLED", {0, 18, 0, kQualifierPlain, 0}},
      {"Stillborn", {0, 19, 0, kQualifierPlain, 0}},
      {"INFANT", {0, 20, 0, kQualifierPlain, 0}},
      {"DNS/CAN", {0, 21, 0, kQualifierPlain, 0}},
      {"DNS", {0, 22, 0, kQualifierPlain, 0}},
      {"BIC", {0, 23, 0, kQualifierPlain, 0}},
      {"child", {0, 24, 0, kQualifierPlain, 0}},
      {"ABT STILLBORN", {0, 19, 0, kQualifierPlain, 0}},
      {"32767 MAR 1850", {1850, 3, 0, kQualifierPlain, 0}},
      {"32768 MAR 1850", {1850, 3, 0, kQualifierPlain, 0}},
      {"99999999999999999999 MAR 1850", {1850, 3, 0, kQualifierPlain, 0}},
      {"12 MAR 40000", {0, 3, 12, kQualifierPlain, 0}},
      {"12 MAR 99999999999999999999", {0, 3, 12, kQualifierPlain, 0}},
      {"12.5 MAR 1850", {1850, 3, 12, kQualifierPlain, 0}},
      {"13.5 MAR 1850", {1850, 3, 14, kQualifierPlain, 0}},
      {"12.51 MAR 1850", {1850, 3, 13, kQualifierPlain, 0}},
      {"12.49 MAR 1850", {1850, 3, 12, kQualifierPlain, 0}},
      {"12. MAR 1850", {1850, 3, 12, kQualifierPlain, 0}},
      {"31.5 MAR 1850", {1850, 3, 0, kQualifierPlain, 0}},
      {"12 MAR 1849.5", {1850, 3, 12, kQualifierPlain, 0}},
      {"12 MAR 4095.5", {0, 3, 12, kQualifierPlain, 0}},
      {"1849.5", {1850, 0, 0, kQualifierPlain, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnpackDate(EncodeDate(c.typed)), c.fields) << c.typed;
    EXPECT_TRUE(DateTextEncodable(c.typed)) << c.typed;
  }
}

TEST(PackedDateTest, OnlyANonEmptyTextWithoutDigitMonthOrStatusWordCannotBeEncoded) {
  for (const char* typed : {"xyz", "BEF", "ABT AFT", "/", "."}) {
    EXPECT_FALSE(DateTextEncodable(typed)) << typed;
    // A refused text and an empty one give the same four zero bytes, so only DateTextEncodable
    // tells them apart.
    EXPECT_EQ(Hex(EncodeDate(typed)), "00 00 00 00") << typed;
  }
  EXPECT_TRUE(DateTextEncodable(""));
  EXPECT_EQ(Hex(EncodeDate("")), "00 00 00 00");
}

TEST(PackedDateTest, MonthTextGivesAWordOnlyForCodesOneToTwentyFour) {
  // Codes 25 to 31 fit the five-bit field but have no word; -1 and 32 cannot come from a stored
  // date and must still give an empty text.
  const struct {
    int code;
    const char* text;
  } cases[] = {{0, ""},       {1, "Jan"}, {12, "Dec"}, {13, "SEE NOTES"}, {16, "UNCLEARED"},
               {24, "CHILD"}, {25, ""},   {31, ""},    {-1, ""},          {32, ""}};
  for (const auto& c : cases) EXPECT_EQ(MonthText(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace kinreach::paf
