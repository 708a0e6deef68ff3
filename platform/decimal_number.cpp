/*
 * Checks what is left of a text once ReadDecimal has read a number from it.
 */
#include "platform/decimal_number.h"

namespace kinreach::platform {
namespace {

constexpr char kBlank = ' ';

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == kBlank) ++at;
  return at;
}

}  // namespace

// `number` must come from this same `text`; a lone "-" has no digits and fails.
bool IsWholeDecimal(std::string_view text, const DecimalNumber& number) {
  return number.digits > 0 && SkipBlanks(text, number.end) == text.size();
}

}  // namespace kinreach::platform
