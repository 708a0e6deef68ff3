/*
 * Decides between the numbers in a file's tags and plain counting: one unusable or repeated tag is
 * enough to number all the records by position.
 */
#include "tools/gedcom_numbers.h"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "platform/decimal_number.h"
#include "tools/gedcom_text.h"

namespace kinreach::tools {
namespace {

// A whole number from 1 to kMaxRecordNumber written in decimal digits,
// without a sign, blanks and tabs around it.
std::optional<std::int32_t> RecordNumberIn(std::string_view value) {
  value = TrimBlanks(value);
  const platform::DecimalNumber number = platform::ReadDecimal(value, platform::Sign::NotAllowed);
  if (!platform::IsWholeDecimal(value, number) || number.magnitude < 1 || number.magnitude > kMaxRecordNumber) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number.magnitude);
}

bool TagNumbers(const std::vector<std::string>& tagValues, std::vector<std::int32_t>& numbers) {
  std::unordered_set<std::int32_t> seen;
  numbers.clear();
  for (const std::string& value : tagValues) {
    const std::optional<std::int32_t> number = RecordNumberIn(value);
    // insert().second is false for a number already seen: "5", "7", "5" fails at the third value,
    // with 5 and 7 left in `numbers`.
    if (!number || !seen.insert(*number).second) return false;
    numbers.push_back(*number);
  }
  return true;
}

}  // namespace

RecordNumbers NumberRecords(const std::vector<std::string>& tagValues) {
  RecordNumbers result;
  result.fromTags = !tagValues.empty() && TagNumbers(tagValues, result.numbers);
  if (result.fromTags) return result;
  // A failed TagNumbers may have left some numbers behind; the loop overwrites them all, so "5",
  // "7", "5" ends as 1, 2, 3.
  result.numbers.resize(tagValues.size());
  for (std::size_t i = 0; i < tagValues.size(); ++i) result.numbers[i] = static_cast<std::int32_t>(i + 1);
  return result;
}

}  // namespace kinreach::tools
