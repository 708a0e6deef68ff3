// The print form of a number inside running text: a blank (a minus sign for
// a negative number), the decimal digits, a blank. 25 becomes " 25 ".
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kinreach::platform {

// The longest print form: the sign, the 19 digits of the lowest 64-bit
// number, the blank after them.
inline constexpr std::size_t kPrintFormLongest = 21;

// Writes the print form at `out`, which has room for kPrintFormLongest
// characters, and gives the position just after it. Inline: a count writes
// one for every ancestor it finds.
inline char* WritePrintForm(std::int64_t number, char* out) {
  *out++ = number < 0 ? '-' : ' ';
  const std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  out = std::to_chars(out, out + kPrintFormLongest - 2, magnitude).ptr;
  *out++ = ' ';
  return out;
}

std::string PrintForm(std::int64_t number);

}  // namespace kinreach::platform
