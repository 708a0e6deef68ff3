// The 4-byte date of the individual record. Bytes 0 to 2 hold one 24-bit
// value, most significant byte first, with the year, month code, day and
// qualifier in bit fields; byte 3 is the dual-year offset: 0 for a single
// year, otherwise the second year is the year plus the offset.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kinreach::paf {

// The same type as the record's ByteText<4> date fields, so a field of an
// IndividualRecord is a PackedDate as it stands.
using PackedDate = std::array<char, 4>;

// One bit field of the 24-bit value.
struct DateBitField {
  int shift;
  int width;
  constexpr std::uint32_t Mask() const { return (std::uint32_t{1} << width) - 1; }
};

inline constexpr DateBitField kYearField{12, 12};      // 0 = no year
inline constexpr DateBitField kMonthField{7, 5};       // 0 = none, 1-12 months, 13-24 status words
inline constexpr DateBitField kDayField{2, 5};         // 0 = no day
inline constexpr DateBitField kQualifierField{0, 2};
// Byte 3, the dual-year offset, holds 8 bits.
inline constexpr std::uint32_t kDualOffsetMask = 0xFF;

// The largest values the fields hold: the last day 31, the last year 4095,
// a second year at most 255 years after the first.
inline constexpr int kLastDay = static_cast<int>(kDayField.Mask());
inline constexpr int kLastYear = static_cast<int>(kYearField.Mask());
inline constexpr int kLastDualOffset = static_cast<int>(kDualOffsetMask);
// The last month code that is a month; the status words follow.
inline constexpr int kLastMonth = 12;

// Qualifier codes.
inline constexpr int kQualifierBefore = 0;
inline constexpr int kQualifierAbout = 1;
inline constexpr int kQualifierPlain = 2;
inline constexpr int kQualifierAfter = 3;

struct DateFields {
  int year = 0;
  int monthCode = 0;
  int day = 0;
  int qualifier = 0;
  int dualOffset = 0;

  bool operator==(const DateFields&) const = default;
};

// Packs the fields as they are; each value is cut to the width of its field
// (the offset to 8 bits), so callers check ranges before they pack.
PackedDate PackDate(int year, int monthCode, int day, int qualifier, int dualOffset);
DateFields UnpackDate(const PackedDate& date);

// The word of a month code: "Jan" to "Dec" for 1 to 12, the status words
// for 13 to 24 ("SEE NOTES" ... "CHILD"); empty for 0 and any other code.
std::string MonthText(int monthCode);

// The text the individual display shows for a stored date, such as
// "ABT  12 Mar 1850" or " 5 Jan 1750/ 1751"; empty for an absent date.
std::string DecodeDate(const PackedDate& date);

// Whether EncodeDate can make a date of the typed text; the search refuses
// a text it cannot, and the user edits the field again.
bool DateTextEncodable(std::string_view dateText);

// The packed date of a typed date ("ABT 12 MAR 1850", any letter case,
// trailing blanks removed), with byte 3 always 0, so that equal dates give
// equal bytes.
PackedDate EncodeDate(std::string_view dateText);

}  // namespace kinreach::paf
