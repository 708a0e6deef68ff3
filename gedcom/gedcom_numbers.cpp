#include "gedcom/gedcom_numbers.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/decimal_number.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

// A whole number from 1 to `highest` written in decimal digits, without a
// sign, blanks and tabs around it. The digits are read by a loop of its own,
// for every record has one or two: a number past `highest` stays one above.
std::optional<std::int32_t> RecordNumberIn(std::string_view value, std::int32_t highest) {
  value = platform::TrimBlanks(value);
  if (value.empty()) return std::nullopt;
  const std::int64_t beyond = std::int64_t{highest} + 1;
  std::int64_t number = 0;
  for (const char c : value) {
    if (!platform::IsDecimalDigit(c)) return std::nullopt;
    number = std::min(number * 10 + (c - '0'), beyond);
  }
  if (number < 1 || number == beyond) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

// The letters before the number of an xref id, and the number's digits;
// nothing for an id of another form.
struct XrefParts {
  std::string_view prefix;
  std::string_view digits;
};

std::optional<XrefParts> SplitXref(std::string_view xref) {
  std::size_t letters = 0;
  while (letters < xref.size() && platform::IsAsciiLetter(xref[letters])) ++letters;
  const std::string_view digits = xref.substr(letters);
  if (letters == 0 || digits.empty() || !std::all_of(digits.begin(), digits.end(), platform::IsDecimalDigit)) return std::nullopt;
  return XrefParts{xref.substr(0, letters), digits};
}

// The numbers from 1 to a highest already taken, one bit each, made once
// rather than a node of a hash set for each number.
class NumbersTaken {
 public:
  explicit NumbersTaken(std::int32_t highest) : taken_(static_cast<std::size_t>(highest) + 1, false) {}
  // False when the number was taken already.
  bool Take(std::int32_t number) {
    auto bit = taken_[static_cast<std::size_t>(number)];
    if (bit) return false;
    bit = true;
    return true;
  }

 private:
  std::vector<bool> taken_;
};

// Each value's number, when every value holds one and no two are equal.
bool DistinctNumbers(const std::vector<std::string_view>& values, std::int32_t highest,
                     std::vector<std::int32_t>& numbers) {
  NumbersTaken taken(highest);
  numbers.clear();
  numbers.reserve(values.size());
  for (const std::string_view value : values) {
    const std::optional<std::int32_t> number = RecordNumberIn(value, highest);
    if (!number || !taken.Take(*number)) return false;
    numbers.push_back(*number);
  }
  return true;
}

bool TagNumbers(const std::vector<std::string_view>& tagValues, std::int32_t highest,
                std::vector<std::int32_t>& numbers) {
  return DistinctNumbers(tagValues, highest, numbers);
}

// The number of each id, all of one prefix of letters, none out of range
// and no two equal; otherwise the first id that breaks the rule, and how.
bool XrefNumbers(const std::vector<std::string_view>& xrefs, std::int32_t highest, std::vector<std::int32_t>& numbers,
                 XrefBreak& broken) {
  std::optional<std::string_view> prefix;
  NumbersTaken taken(highest);
  numbers.clear();
  numbers.reserve(xrefs.size());
  for (std::size_t record = 0; record < xrefs.size(); ++record) {
    broken = {XrefFault::None, record, 0, 0};
    const std::optional<XrefParts> parts = SplitXref(xrefs[record]);
    if (!parts) {
      broken.fault = xrefs[record].empty() ? XrefFault::NoId : XrefFault::NotNumbered;
      return false;
    }
    if (prefix && *prefix != parts->prefix) {
      broken.fault = XrefFault::OtherPrefix;
      return false;
    }
    prefix = parts->prefix;
    const std::optional<std::int32_t> number = RecordNumberIn(parts->digits, highest);
    if (!number) {
      const bool zero = std::all_of(parts->digits.begin(), parts->digits.end(), [](char c) { return c == '0'; });
      broken.fault = zero ? XrefFault::Zero : XrefFault::TooHigh;
      return false;
    }
    if (!taken.Take(*number)) {
      // The earlier record of the number, looked for only once it repeats.
      const auto earlier = std::find(numbers.begin(), numbers.end(), *number) - numbers.begin();
      broken = {XrefFault::Repeated, record, static_cast<std::size_t>(earlier), *number};
      return false;
    }
    numbers.push_back(*number);
  }
  broken = {};
  return true;
}

}  // namespace

RecordNumbers NumberRecords(const std::vector<std::string_view>& tagValues,
                            const std::vector<std::string_view>& xrefs, std::int32_t highest) {
  RecordNumbers result;
  if (tagValues.empty()) return result;
  result.rule = NumberRule::Tags;
  if (TagNumbers(tagValues, highest, result.numbers)) return result;
  result.rule = NumberRule::Xrefs;
  if (xrefs.size() == tagValues.size() && XrefNumbers(xrefs, highest, result.numbers, result.xrefBreak)) return result;
  result.rule = NumberRule::FileOrder;
  result.numbers.resize(tagValues.size());
  for (std::size_t i = 0; i < tagValues.size(); ++i) result.numbers[i] = static_cast<std::int32_t>(i + 1);
  return result;
}

std::string_view RinRuleLine(NumberRule rule) {
  switch (rule) {
    case NumberRule::Tags:
      return "RINs from the individuals' RIN or REFN tags";
    case NumberRule::Xrefs:
      return "RINs from the numbers of the individuals' xref ids (no usable RIN or REFN tags)";
    case NumberRule::FileOrder:
      break;
  }
  return "RINs in file order (neither RIN or REFN tags nor xref ids give every individual its own number "
         "from 1 to 32766)";
}

}  // namespace kinreach::gedcom

namespace kinreach::gedcom {
namespace {

// 32766 as "32 766", its thousands set apart by a blank.
std::string ThousandsApart(std::int32_t number) {
  std::string digits = std::to_string(number);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, ' ');
  }
  return digits;
}

}  // namespace

std::string XrefBreakText(const XrefBreak& broken, const std::vector<std::string>& ids) {
  const std::string& id = ids[broken.record];
  switch (broken.fault) {
    case XrefFault::None:
      break;
    case XrefFault::NoId:
      return "individual " + std::to_string(broken.record + 1) + " of the file has no xref id";
    case XrefFault::NotNumbered:
      return id + " is not letters followed by a number";
    case XrefFault::OtherPrefix:
      return id + " has another prefix";
    case XrefFault::Zero:
      return id + " is 0";
    case XrefFault::TooHigh:
      return id + " is above " + ThousandsApart(kMaxRecordNumber);
    case XrefFault::Repeated:
      return ids[broken.earlier] + " and " + id + " are both " + std::to_string(broken.number);
  }
  return {};
}

std::string FreeRinsLine(const std::vector<std::int32_t>& numbers) {
  constexpr std::size_t kNamed = 2;  // the free RINs named before "and N others"
  const std::int32_t highest = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
  std::vector<bool> used(static_cast<std::size_t>(highest) + 1, false);
  for (const std::int32_t number : numbers) used[static_cast<std::size_t>(number)] = true;
  std::vector<std::int32_t> free;
  for (std::int32_t number = 1; number < highest; ++number) {
    if (!used[static_cast<std::size_t>(number)]) free.push_back(number);
  }
  if (free.empty()) return {};
  if (free.size() == 1) return "RIN " + std::to_string(free.front()) + " is free";
  std::string line = "RINs " + std::to_string(free[0]);
  const std::size_t named = free.size() == kNamed + 1 ? free.size() - 1 : std::min(free.size() - 1, kNamed);
  for (std::size_t i = 1; i < named; ++i) line += ", " + std::to_string(free[i]);
  const std::size_t others = free.size() - named;
  line += " and " + (others == 1 ? std::to_string(free[named]) : std::to_string(others) + " others");
  return line + " are free";
}

}  // namespace kinreach::gedcom
