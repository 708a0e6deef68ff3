#include "paf/packed_date.h"

namespace kinreach::paf {
namespace {

std::uint32_t Place(DateBitField field, int value) {
  return (static_cast<std::uint32_t>(value) & field.Mask()) << field.shift;
}

int Take(DateBitField field, std::uint32_t value) { return static_cast<int>((value >> field.shift) & field.Mask()); }

}  // namespace

PackedDate PackDate(int year, int monthCode, int day, int qualifier, int dualOffset) {
  const std::uint32_t value = Place(kYearField, year) | Place(kMonthField, monthCode) | Place(kDayField, day) |
                              Place(kQualifierField, qualifier);
  return {static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value),
          static_cast<char>(dualOffset)};
}

DateFields UnpackDate(const PackedDate& date) {
  const auto byte = [&date](int index) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(date[index])); };
  const std::uint32_t value = byte(0) << 16 | byte(1) << 8 | byte(2);
  return {Take(kYearField, value), Take(kMonthField, value), Take(kDayField, value), Take(kQualifierField, value),
          static_cast<int>(byte(3))};
}

}  // namespace kinreach::paf
