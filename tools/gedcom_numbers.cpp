#include "tools/gedcom_numbers.h"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "tools/gedcom_text.h"

namespace kinreach::tools {
namespace {

// A whole number from 1 to kMaxRecordNumber written in decimal digits.
std::optional<std::int32_t> RecordNumberIn(std::string_view value) {
  value = TrimBlanks(value);
  if (value.empty()) return std::nullopt;
  std::int32_t number = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
    if (number > kMaxRecordNumber) return std::nullopt;
  }
  if (number < 1) return std::nullopt;
  return number;
}

bool TagNumbers(const std::vector<std::string>& tagValues, std::vector<std::int32_t>& numbers) {
  std::unordered_set<std::int32_t> seen;
  numbers.clear();
  for (const std::string& value : tagValues) {
    const std::optional<std::int32_t> number = RecordNumberIn(value);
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
  result.numbers.resize(tagValues.size());
  for (std::size_t i = 0; i < tagValues.size(); ++i) result.numbers[i] = static_cast<std::int32_t>(i + 1);
  return result;
}

}  // namespace kinreach::tools
