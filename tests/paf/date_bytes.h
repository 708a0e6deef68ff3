// A packed date's four bytes as hexadecimal text ("73 A1 B1 00"), so that
// tests can give dates as the record holds them.
#pragma once

#include <cstdint>
#include <string>

#include "paf/packed_date.h"

namespace kinreach::paf::test {

inline std::string Hex(const PackedDate& date) {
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

}  // namespace kinreach::paf::test
