#include "gedcom/gedcom_export_dates.h"

#include <array>
#include <string_view>

#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr std::array<std::string_view, 4> kQualifierWords = {"BEF ", "ABT ", "", "AFT "};  // by qualifier code
constexpr char kPhraseOpen = '(';
constexpr char kPhraseClose = ')';
constexpr char kDualMark = '/';
// A second year written short keeps the last two digits of the year, which
// reads back as the year after the first that ends in them: exact for a
// second year at most a century on, and for a first year of three digits
// or more.
constexpr int kShortSecondYear = 100;
constexpr int kShortSecondLeast = 100;

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string SecondYear(int year, int offset) {
  const int second = year + offset;
  if (year >= kShortSecondLeast && offset <= kShortSecondYear) return TwoDigits(second % 100);
  return std::to_string(second);
}

// "12 MAR 1850" without the qualifier and the second year; months in
// GEDCOM's capitals.
std::string DayMonthYear(const paf::DateFields& fields) {
  std::string text;
  if (fields.day != 0) text = std::to_string(fields.day);
  if (fields.monthCode != 0) text += (text.empty() ? "" : " ") + platform::InAsciiCapitals(paf::MonthText(fields.monthCode));
  if (fields.year != 0) text += (text.empty() ? "" : " ") + std::to_string(fields.year);
  return text;
}

// A date that is no GEDCOM date: in 5.5.1 a phrase in parentheses, in 7.0
// an empty DATE with the text as its PHRASE.
GedcomDateText PhraseOnly(std::string_view text, ExportVersion version) {
  if (text.empty()) return {};
  if (version == ExportVersion::V70) return {{}, std::string(text)};
  return {kPhraseOpen + std::string(text) + kPhraseClose, {}};
}

}  // namespace

GedcomDateText ExportedDate(const paf::PackedDate& date, ExportVersion version) {
  const paf::DateFields fields = paf::UnpackDate(date);
  if (fields.monthCode > paf::kLastMonth) return PhraseOnly(paf::MonthText(fields.monthCode), version);
  if (fields.year == 0) return PhraseOnly(platform::TrimBlanks(paf::DecodeDate(date)), version);
  GedcomDateText text;
  text.date = std::string(kQualifierWords[static_cast<std::size_t>(fields.qualifier)]) + DayMonthYear(fields);
  if (fields.dualOffset != 0) {
    const std::string dual = kDualMark + SecondYear(fields.year, fields.dualOffset);
    if (version == ExportVersion::V551) {
      text.date += dual;
    } else {
      text.phrase = std::string(kQualifierWords[static_cast<std::size_t>(fields.qualifier)]);
      if (fields.day != 0) text.phrase += std::to_string(fields.day) + " ";
      if (fields.monthCode != 0) text.phrase += paf::MonthText(fields.monthCode) + " ";
      text.phrase += std::to_string(fields.year) + dual;
    }
  }
  return text;
}

}  // namespace kinreach::gedcom
