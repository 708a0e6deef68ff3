#include "paf/packed_date.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/decimal_number.h"
#include "platform/letter_case.h"

namespace kinreach::paf {
namespace {

std::uint32_t Place(DateBitField field, int value) {
  return (static_cast<std::uint32_t>(value) & field.Mask()) << field.shift;
}

int Take(DateBitField field, std::uint32_t value) { return static_cast<int>((value >> field.shift) & field.Mask()); }

// The words of the month codes as the display shows them; codes 25 to 31
// have none.
constexpr std::array<std::string_view, 25> kMonthWords = {
    "",          "Jan",       "Feb",    "Mar",     "Apr",       "May",       "Jun",     "Jul",       "Aug",
    "Sep",       "Oct",       "Nov",    "Dec",     "SEE NOTES", "SUBMITTED", "CLEARED", "UNCLEARED", "COMPLETED",
    "CANCELLED", "STILLBORN", "INFANT", "DNS/CAN", "DNS",       "BIC",       "CHILD"};

constexpr char kBlank = ' ';
constexpr char kDualSeparator = '/';
constexpr char kDecimalPoint = '.';

// A spelling in a typed date and the code it gives.
struct TypedWord {
  std::string_view text;
  int code;
};

// The month of a typed date: the first of these found anywhere in the text,
// in this order, so SEPT, MARCH and DECEMBER give their month.
constexpr TypedWord kTypedMonths[] = {
    {"JAN", 1}, {"FEB", 2}, {"MAR", 3},  {"APR", 4},  {"MAY", 5},  {"JUN", 6},      {"JUL", 7},
    {"AUG", 8}, {"SEP", 9}, {"OCT", 10}, {"NOV", 11}, {"DEC", 12}, {"SEENOTE", 13}, {"SEE NOTE", 13},
};

// Status words typed alone, without any digit. A word that holds another
// is tried before it (UNCLEARED before CLEARED, DNS/CAN before DNS).
constexpr TypedWord kTypedStatusWords[] = {
    {"SUBMITTED", 14}, {"UNCLEARED", 16}, {"CLEARED", 15}, {"COMPLETED", 17}, {"CANCELLED", 18}, {"STILLBORN", 19},
    {"INFANT", 20},    {"DNS/CAN", 21},   {"DNS", 22},     {"BIC", 23},       {"CHILD", 24},
};

// The qualifier words, tried in this order; a text with none is plain.
constexpr TypedWord kTypedQualifiers[] = {
    {"BEF", kQualifierBefore},
    {"ABT", kQualifierAbout},
    {"AFT", kQualifierAfter},
};

template <std::size_t N>
std::optional<int> FirstWordIn(std::string_view text, const TypedWord (&words)[N]) {
  for (const TypedWord& word : words) {
    if (text.find(word.text) != std::string_view::npos) return word.code;
  }
  return std::nullopt;
}

int MonthCodeIn(std::string_view text) { return FirstWordIn(text, kTypedMonths).value_or(0); }
int QualifierIn(std::string_view text) { return FirstWordIn(text, kTypedQualifiers).value_or(kQualifierPlain); }

int DigitValue(char c) { return c - '0'; }

// Far above every number a field can hold; reading stops growing here, so a
// long run of digits cannot overflow.
constexpr int kSaturatedNumber = 1'000'000;

// The number whose first digit is at `start`: its digits, and a decimal
// fraction when a point and a digit follow, rounded to the nearest whole
// number with halves going to the even one. Reading stops at the first
// character that cannot continue the number.
int ReadNumber(std::string_view text, std::size_t start) {
  const platform::DecimalNumber digits = platform::ReadDecimal(text.substr(start), platform::Sign::NotAllowed);
  const int whole = static_cast<int>(std::min<std::int64_t>(digits.magnitude, kSaturatedNumber));
  std::size_t at = start + digits.end;
  if (at + 1 >= text.size() || text[at] != kDecimalPoint || !platform::IsDecimalDigit(text[at + 1])) return whole;
  const int firstFraction = DigitValue(text[++at]);
  bool beyondHalf = false;
  for (++at; at < text.size() && platform::IsDecimalDigit(text[at]); ++at) beyondHalf = beyondHalf || text[at] != '0';
  const bool up = firstFraction > 5 || (firstFraction == 5 && (beyondHalf || whole % 2 == 1));
  return up ? whole + 1 : whole;
}

std::size_t FirstDigitFrom(std::string_view text, std::size_t start) {
  for (std::size_t at = start; at < text.size(); ++at) {
    if (platform::IsDecimalDigit(text[at])) return at;
  }
  return std::string_view::npos;
}

int DayInRange(int day) { return day <= kLastDay ? day : 0; }
int YearInRange(int year) { return year <= kLastYear ? year : 0; }

PackedDate PackTyped(int year, int monthCode, int day, int qualifier) {
  return PackDate(YearInRange(year), monthCode, DayInRange(day), qualifier, 0);
}

// A text with no digit: a month or a status word alone, or no date.
std::optional<PackedDate> EncodeWords(std::string_view text) {
  if (const int month = MonthCodeIn(text); month != 0) return PackTyped(0, month, 0, QualifierIn(text));
  if (const auto status = FirstWordIn(text, kTypedStatusWords)) return PackTyped(0, *status, 0, kQualifierPlain);
  return std::nullopt;
}

// The date as typed, day first: "[qualifier] day [month] year[/dual]". With
// no blank after the first number, that number is the year and there is no
// day ("1850", "MAR 1850", "ABT 1850/51").
PackedDate EncodeNumbers(std::string_view text, std::size_t firstDigit) {
  const int month = MonthCodeIn(text);
  const int qualifier = QualifierIn(text);
  const std::size_t blank = text.find(kBlank, firstDigit);
  if (blank == std::string_view::npos) return PackTyped(ReadNumber(text, firstDigit), month, 0, qualifier);
  const int day = ReadNumber(text, firstDigit);
  // The year ends at a blank, a dual-year slash or the end of the text, none
  // of which can continue a number.
  const std::size_t yearDigit = FirstDigitFrom(text, blank + 1);
  const int year = yearDigit == std::string_view::npos ? 0 : ReadNumber(text, yearDigit);
  return PackTyped(year, month, day, qualifier);
}

std::string Number(int value) { return std::string(1, kBlank) + std::to_string(value); }

std::string QualifierWord(int qualifier) {
  switch (qualifier) {
    case kQualifierBefore:
      return "BEF ";
    case kQualifierAbout:
      return "ABT ";
    case kQualifierAfter:
      return "AFT ";
    default:
      return "";
  }
}

}  // namespace

PackedDate PackDate(int year, int monthCode, int day, int qualifier, int dualOffset) {
  const std::uint32_t value = Place(kYearField, year) | Place(kMonthField, monthCode) | Place(kDayField, day) |
                              Place(kQualifierField, qualifier);
  return {static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value),
          static_cast<char>(dualOffset)};
}

DateFields UnpackDate(const PackedDate& date) {
  const auto byte = [&date](int index) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(date[index])); };
  const std::uint32_t value = byte(0) << 16 | byte(1) << 8 | byte(2);
  return {Take(kYearField, value), Take(kMonthField, value), Take(kDayField, value), Take(kQualifierField, value),
          static_cast<int>(byte(3))};
}

std::string MonthText(int monthCode) {
  if (monthCode < 0 || monthCode >= static_cast<int>(kMonthWords.size())) return "";
  return std::string(kMonthWords[static_cast<std::size_t>(monthCode)]);
}

std::string DecodeDate(const PackedDate& date) {
  const DateFields f = UnpackDate(date);
  if (f.monthCode > kLastMonth) return MonthText(f.monthCode);
  std::string text;
  if (f.day != 0) text += Number(f.day) + kBlank;
  text += MonthText(f.monthCode);
  if (f.year != 0) text += Number(f.year);
  if (f.dualOffset != 0) text += kDualSeparator + Number(f.year + f.dualOffset);
  // A qualifier without a year is not shown.
  if (f.year != 0) text = QualifierWord(f.qualifier) + text;
  return text;
}

bool DateTextEncodable(std::string_view dateText) {
  const std::string text = platform::InAsciiCapitals(dateText);
  return text.empty() || FirstDigitFrom(text, 0) != std::string_view::npos || EncodeWords(text).has_value();
}

PackedDate EncodeDate(std::string_view dateText) {
  const std::string text = platform::InAsciiCapitals(dateText);
  const std::size_t firstDigit = FirstDigitFrom(text, 0);
  if (firstDigit != std::string_view::npos) return EncodeNumbers(text, firstDigit);
  // No date at all: the absent date.
  return EncodeWords(text).value_or(PackedDate{});
}

}  // namespace kinreach::paf
