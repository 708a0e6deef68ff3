/*
 * Settles a blank entry first, then parses the text as a decimal and narrows the result to 32
 * bits.
 */
#include "driver/whole_number.h"

#include <cstdint>
#include <limits>

#include "platform/decimal_number.h"
#include "platform/text_blanks.h"

namespace kinreach::driver {

bool ParseWholeNumber(std::string_view text, std::int32_t& number) {
  if (platform::TrimBlanks(text, platform::kSpaceOnly).empty()) {
    number = 0;
    return true;
  }
  const platform::DecimalNumber read = platform::ReadDecimal(text);
  // On refusal, number keeps the value the caller had in it.
  if (!platform::IsWholeDecimal(text, read)) return false;
  const std::int64_t value = read.Value();
  // Compared in 64 bits before narrowing: 2147483648 gives 2147483647, where the cast alone would
  // wrap to -2147483648.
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
