#include "platform/decimal_number.h"

namespace kinreach::platform {
namespace {

constexpr char kBlank = ' ';

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == kBlank) ++at;
  return at;
}

}  // namespace

DecimalNumber ReadDecimal(std::string_view text, Sign sign) {
  DecimalNumber number;
  std::size_t at = SkipBlanks(text, 0);
  if (sign == Sign::Allowed && at < text.size() && (text[at] == '-' || text[at] == '+')) {
    number.negative = text[at] == '-';
    ++at;
  }
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    ++number.digits;
    if (number.magnitude < kDecimalCeiling) number.magnitude = number.magnitude * 10 + (text[at] - '0');
    if (number.magnitude > kDecimalCeiling) number.magnitude = kDecimalCeiling;
  }
  number.end = at;
  return number;
}

bool IsWholeDecimal(std::string_view text, const DecimalNumber& number) {
  return number.digits > 0 && SkipBlanks(text, number.end) == text.size();
}

}  // namespace kinreach::platform
