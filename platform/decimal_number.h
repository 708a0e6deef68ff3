// Reading a decimal number written in text: the database header's highest
// RIN, a list line, a typed RIN, a GEDCOM RIN tag, the numbers of a date.
// Each reader keeps its own rule for what may stand around the digits and
// what an out-of-range value becomes; this finds the number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kinreach::platform {

// The magnitude stops growing here: past it the number is out of every
// range the program checks.
inline constexpr std::int64_t kDecimalCeiling = std::int64_t{1} << 40;

struct DecimalNumber {
  bool negative = false;
  std::size_t digits = 0;      // how many digits were read; 0 when none stand there
  std::int64_t magnitude = 0;  // held at kDecimalCeiling
  std::size_t end = 0;         // the position just after the last digit (or sign, or blanks)

  std::int64_t Value() const { return negative ? -magnitude : magnitude; }
};

enum class Sign { Allowed, NotAllowed };

constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Reads blanks, then (when allowed) one + or -, then the digits that follow,
// from the start of `text`; whatever comes after them is left for the
// caller. Inline: the count reads one for every list line.
inline DecimalNumber ReadDecimal(std::string_view text, Sign sign = Sign::Allowed) {
  DecimalNumber number;
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  if (sign == Sign::Allowed && at < text.size() && (text[at] == '-' || text[at] == '+')) {
    number.negative = text[at] == '-';
    ++at;
  }
  for (; at < text.size() && IsDecimalDigit(text[at]); ++at) {
    ++number.digits;
    if (number.magnitude < kDecimalCeiling) number.magnitude = number.magnitude * 10 + (text[at] - '0');
    if (number.magnitude > kDecimalCeiling) number.magnitude = kDecimalCeiling;
  }
  number.end = at;
  return number;
}

// Whether `text` is a decimal number and nothing else: digits, with a sign
// before them when allowed, and blanks around them.
bool IsWholeDecimal(std::string_view text, const DecimalNumber& number);

}  // namespace kinreach::platform
