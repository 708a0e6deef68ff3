#include "dbwriter/typed_date.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "paf/packed_date.h"
#include "platform/decimal_number.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::dbwriter {
namespace {

constexpr std::string_view kRawBytesWord = "BYTES";
// A number of a date has at most this many digits, leading zeros counted.
constexpr std::size_t kMostDigits = 6;

constexpr std::array<std::string_view, paf::kLastMonth> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

struct Qualifier {
  std::string_view word;
  int code;
};
constexpr std::array<Qualifier, 3> kQualifiers = {{{"BEF", paf::kQualifierBefore},
                                                   {"ABT", paf::kQualifierAbout},
                                                   {"AFT", paf::kQualifierAfter}}};

// The words of a date between blanks, viewing its text: all of them
// counted, the first kMostKept of them kept, more than any date holds.
class DateWords {
 public:
  explicit DateWords(std::string_view text) {
    platform::ForEachWord(text, [&](std::string_view word) {
      if (count_ < kMostKept) kept_[count_] = word;
      ++count_;
    });
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Word `i`, one of those kept.
  std::string_view operator[](std::size_t i) const { return kept_[i]; }
  std::string_view front() const { return kept_[0]; }
  std::string_view back() const { return kept_[count_ - 1]; }

 private:
  static constexpr std::size_t kMostKept = 8;
  std::array<std::string_view, kMostKept> kept_;
  std::size_t count_ = 0;
};

// Digits and nothing else; a word holds no blanks.
bool IsNumber(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (!platform::IsDecimalDigit(c)) return false;
  }
  return true;
}

// A decimal number that fills the whole word; false when it does not.
bool ReadNumber(std::string_view word, int& value) {
  if (word.empty() || word.size() > kMostDigits) return false;
  int read = 0;
  for (const char c : word) {
    if (!platform::IsDecimalDigit(c)) return false;
    read = read * 10 + (c - '0');
  }
  value = read;
  return true;
}

// A word as a message shows it: in capitals, as it was compared.
std::string Shown(std::string_view word) { return platform::InAsciiCapitals(word); }

// The faults of a day or year and of a month, told out of line, so that
// the reading of a sound date makes no room for the message.
[[gnu::cold]] bool RefuseNumber(std::string_view what, std::string_view word, int last, std::string& error) {
  error = std::string(what) + " \"" + Shown(word) + "\" is not from 1 to " + std::to_string(last);
  return false;
}

[[gnu::cold]] bool RefuseMonth(std::string_view word, std::string& error) {
  error = "\"" + Shown(word) + "\" is not a month";
  return false;
}

// A month is named by its first three letters, which no two months share,
// or by its whole name.
constexpr std::size_t kMonthAbbreviation = 3;

// The first three letters of a word, in capitals, as one number.
constexpr std::uint32_t AbbreviationOf(std::string_view word) {
  std::uint32_t letters = 0;
  for (std::size_t i = 0; i < kMonthAbbreviation; ++i) {
    letters = letters << 8 | static_cast<unsigned char>(platform::AsciiCapital(word[i]));
  }
  return letters;
}

constexpr std::array<std::uint32_t, paf::kLastMonth> kMonthAbbreviations = [] {
  std::array<std::uint32_t, paf::kLastMonth> abbreviations{};
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) abbreviations[i] = AbbreviationOf(kMonthNames[i]);
  return abbreviations;
}();

// Where a word's first three letters would lie among 16 slots: a product
// that gives each month a slot of its own, as the table below checks.
constexpr std::size_t MonthSlot(std::uint32_t letters) { return (std::uint64_t{letters} * 1776 >> 12) & 15; }

// The month code whose abbreviation lies in each slot, 0 for none.
constexpr std::array<int, 16> kMonthInSlot = [] {
  std::array<int, 16> months{};
  for (std::size_t i = 0; i < kMonthAbbreviations.size(); ++i) {
    if (months[MonthSlot(kMonthAbbreviations[i])] != 0) throw "two months share a slot";
    months[MonthSlot(kMonthAbbreviations[i])] = static_cast<int>(i) + 1;
  }
  return months;
}();

int MonthCode(std::string_view word) {
  if (word.size() < kMonthAbbreviation) return 0;
  const std::uint32_t letters = AbbreviationOf(word);
  const int month = kMonthInSlot[MonthSlot(letters)];
  if (month == 0) return 0;
  const auto index = static_cast<std::size_t>(month - 1);
  if (letters != kMonthAbbreviations[index]) return 0;
  const bool named = word.size() == kMonthAbbreviation || platform::IsInCapitals(word, kMonthNames[index]);
  return named ? month : 0;
}

int QualifierCode(std::string_view word) {
  for (const Qualifier& qualifier : kQualifiers) {
    if (platform::IsInCapitals(word, qualifier.word)) return qualifier.code;
  }
  return paf::kQualifierPlain;
}

// The second year of "1750/51" or "1750/1751": written short, it replaces
// the last digits of the first year and lies after it.
bool ReadDualOffset(int year, std::string_view yearDigits, std::string_view secondDigits, int& offset,
                    std::string& error) {
  int second = 0;
  if (!ReadNumber(secondDigits, second)) {
    error = "second year \"" + Shown(secondDigits) + "\" is not a number";
    return false;
  }
  if (secondDigits.size() < yearDigits.size()) {
    int scale = 1;
    for (std::size_t i = 0; i < secondDigits.size(); ++i) scale *= 10;
    second += year - year % scale;
    if (second <= year) second += scale;
  }
  offset = second - year;
  if (offset < 1 || offset > paf::kLastDualOffset) {
    error = "second year must come 1 to " + std::to_string(paf::kLastDualOffset) + " years after the first";
    return false;
  }
  return true;
}

bool ReadYear(std::string_view word, int& year, int& dualOffset, std::string& error) {
  const std::size_t slash = word.find('/');
  const std::string_view yearDigits = word.substr(0, slash);
  if (!ReadNumber(yearDigits, year) || year < 1 || year > paf::kLastYear) {
    return RefuseNumber("year", yearDigits, paf::kLastYear, error);
  }
  dualOffset = 0;
  if (slash == word.npos) return true;
  return ReadDualOffset(year, yearDigits, word.substr(slash + 1), dualOffset, error);
}

bool ReadDay(std::string_view word, int& day, std::string& error) {
  if (!ReadNumber(word, day) || day < 1 || day > paf::kLastDay) return RefuseNumber("day", word, paf::kLastDay, error);
  return true;
}

bool ReadMonth(std::string_view word, int& monthCode, std::string& error) {
  monthCode = MonthCode(word);
  return monthCode != 0 || RefuseMonth(word, error);
}

bool ReadRawBytes(const DateWords& words, paf::PackedDate& date, std::string& error) {
  error = "the bytes are four two-digit hexadecimal numbers";
  if (words.size() != date.size() + 1) return false;
  for (std::size_t i = 0; i < date.size(); ++i) {
    const std::string_view word = words[i + 1];
    unsigned value = 0;
    const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (word.size() != 2 || failure != std::errc() || end != word.data() + word.size()) return false;
    date[i] = static_cast<char>(value);
  }
  return true;
}

// Day, month and year from the words after the qualifier: "day month year",
// "month year", "day year" or "year".
bool ReadDayMonthYear(const DateWords& words, std::size_t first, paf::DateFields& fields,
                      std::string& error) {
  const std::size_t count = words.size() - first;
  if (count < 1 || count > 3) {
    error = count == 0 ? "no year" : "too many words";
    return false;
  }
  if (!ReadYear(words.back(), fields.year, fields.dualOffset, error)) return false;
  if (count == 3) {
    return ReadDay(words[first], fields.day, error) && ReadMonth(words[first + 1], fields.monthCode, error);
  }
  if (count == 2) {
    const std::string_view word = words[first];
    return IsNumber(word) ? ReadDay(word, fields.day, error) : ReadMonth(word, fields.monthCode, error);
  }
  return true;
}

bool ReadDate(const DateWords& words, paf::PackedDate& date, std::string& error) {
  if (platform::IsInCapitals(words.front(), kRawBytesWord)) return ReadRawBytes(words, date, error);

  paf::DateFields fields;
  fields.qualifier = QualifierCode(words.front());
  const std::size_t first = fields.qualifier == paf::kQualifierPlain ? 0 : 1;
  if (!ReadDayMonthYear(words, first, fields, error)) return false;
  date = paf::PackDate(fields.year, fields.monthCode, fields.day, fields.qualifier, fields.dualOffset);
  return true;
}

}  // namespace

bool ParseTypedDate(std::string_view text, paf::PackedDate& date, std::string& error) {
  date = {};
  // Months and qualifiers match in any letter case, as their words are
  // compared in capitals.
  const DateWords words(text);
  if (words.empty() || ReadDate(words, date, error)) return true;
  date = {};
  error = "date \"" + std::string(text) + "\": " + error;
  return false;
}

}  // namespace kinreach::dbwriter
