/*
 * Matches a recorded date against a typed pattern and builds the bare-year kind, a year of 0
 * marking a pattern compared by its whole date.
 */
#include "paf/date_pattern.h"

#include <algorithm>
#include <cstdint>

#include "platform/decimal_number.h"
#include "platform/text_blanks.h"

namespace kinreach::paf {

bool DatePattern::Agrees(const PackedDate& recorded) const {
  if (year != 0) return UnpackDate(recorded).year == year;
  return recorded == date;
}

bool IsBareYear(std::string_view text) {
  const std::string_view trimmed = platform::TrimBlanks(text);
  // all_of is true of an empty range, so blank text has to be ruled out first.
  return !trimmed.empty() && std::ranges::all_of(trimmed, platform::IsDecimalDigit);
}

bool ReadBareYear(std::string_view text, DatePattern& pattern, std::string& error) {
  const std::string_view digits = platform::TrimBlanks(text);
  const std::int64_t year = platform::ReadDecimal(digits, platform::Sign::NotAllowed).Value();
  // A year of 0 must be refused, since Agrees would then compare the empty date instead.
  if (year < 1 || year > kLastYear) {
    error = "the year " + std::string(digits) + " is not from 1 to " + std::to_string(kLastYear);
    return false;
  }
  pattern = DatePattern{static_cast<int>(year), {}};
  return true;
}

}  // namespace kinreach::paf
