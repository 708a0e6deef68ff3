#include "driver/whole_number.h"

#include <cstdint>
#include <limits>

namespace kinreach::driver {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseWholeNumber(std::string_view text, std::int32_t& number) {
  text = TrimBlanks(text);
  if (text.empty()) {
    number = 0;
    return true;
  }
  const bool negative = text.front() == '-';
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // Past this the number is out of any RIN's range anyway; stop growing.
  constexpr std::int64_t kCeiling = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
    if (magnitude <= kCeiling) magnitude = magnitude * 10 + (c - '0');
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) {
    number = std::numeric_limits<std::int32_t>::max();
  } else if (value < std::numeric_limits<std::int32_t>::min()) {
    number = std::numeric_limits<std::int32_t>::min();
  } else {
    number = static_cast<std::int32_t>(value);
  }
  return true;
}

}  // namespace kinreach::driver
