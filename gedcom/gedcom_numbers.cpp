#include "gedcom/gedcom_numbers.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "platform/decimal_number.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

// A whole number from 1 to kMaxRecordNumber written in decimal digits,
// without a sign, blanks and tabs around it.
std::optional<std::int32_t> RecordNumberIn(std::string_view value) {
  value = platform::TrimBlanks(value);
  const platform::DecimalNumber number = platform::ReadDecimal(value, platform::Sign::NotAllowed);
  if (!platform::IsWholeDecimal(value, number) || number.magnitude < 1 || number.magnitude > kMaxRecordNumber) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number.magnitude);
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

// Each value's number, when every value holds one and no two are equal.
bool DistinctNumbers(const std::vector<std::string_view>& values, std::vector<std::int32_t>& numbers) {
  std::unordered_set<std::int32_t> seen;
  numbers.clear();
  for (const std::string_view value : values) {
    const std::optional<std::int32_t> number = RecordNumberIn(value);
    if (!number || !seen.insert(*number).second) return false;
    numbers.push_back(*number);
  }
  return true;
}

bool TagNumbers(const std::vector<std::string>& tagValues, std::vector<std::int32_t>& numbers) {
  return DistinctNumbers(std::vector<std::string_view>(tagValues.begin(), tagValues.end()), numbers);
}

// The numbers of ids that all share one prefix of letters.
bool XrefNumbers(const std::vector<std::string>& xrefs, std::vector<std::int32_t>& numbers) {
  std::vector<std::string_view> digits;
  std::optional<std::string_view> prefix;
  for (const std::string& xref : xrefs) {
    const std::optional<XrefParts> parts = SplitXref(xref);
    if (!parts || (prefix && *prefix != parts->prefix)) return false;
    prefix = parts->prefix;
    digits.push_back(parts->digits);
  }
  return DistinctNumbers(digits, numbers);
}

}  // namespace

RecordNumbers NumberRecords(const std::vector<std::string>& tagValues, const std::vector<std::string>& xrefs) {
  RecordNumbers result;
  if (tagValues.empty()) return result;
  result.rule = NumberRule::Tags;
  if (TagNumbers(tagValues, result.numbers)) return result;
  result.rule = NumberRule::Xrefs;
  if (xrefs.size() == tagValues.size() && XrefNumbers(xrefs, result.numbers)) return result;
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
