#include "driver/whole_number.h"

#include <cstdint>
#include <limits>

#include "platform/decimal_number.h"

namespace kinreach::driver {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool ParseWholeNumber(std::string_view text, std::int32_t& number) {
  if (TrimBlanks(text).empty()) {
    number = 0;
    return true;
  }
  const platform::DecimalNumber read = platform::ReadDecimal(text);
  if (!platform::IsWholeDecimal(text, read)) return false;
  const std::int64_t value = read.Value();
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
