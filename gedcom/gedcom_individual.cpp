/*
 * Fills an individual's fields from one record's lines: names and events go to their own helpers,
 * the sex is read here, and a flag guards each part.
 */
#include "gedcom/gedcom_individual.h"

#include <string_view>

#include "gedcom/gedcom_individual_events.h"
#include "gedcom/gedcom_individual_names.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr std::string_view kSexTag = "SEX";

}  // namespace

char SexCode(std::string_view value) {
  const std::string_view trimmed = platform::TrimBlanks(value);
  // front() needs a non-empty text, so an empty value becomes a blank here. " female" gives 'F';
  // "Unknown" gives 'U', which the next line turns into a blank.
  const char code = trimmed.empty() ? ' ' : platform::AsciiCapital(trimmed.front());
  return code == 'M' || code == 'F' ? code : ' ';
}

IndividualFields DescribeIndividual(const std::vector<GedcomLine>& lines, std::size_t record, RecordLosses& losses) {
  IndividualFields fields;
  DescribeIndividualParts(lines, record, losses, IndividualParts{}, fields);
  return fields;
}

void DescribeIndividualParts(const std::vector<GedcomLine>& lines, std::size_t record, RecordLosses& losses,
                             IndividualParts parts, IndividualFields& fields) {
  if (parts.names) PutNamesAndTitle(lines, record, losses, fields.individual, fields.shownName);
  if (parts.sex) {
    const GedcomLine* sex = FirstChildTagged(lines, record, kSexTag);
    // Assigned even without a SEX line, since reused `fields` may still hold the previous record's
    // sex.
    fields.individual.sex = sex == nullptr ? dbwriter::IndividualSpec{}.sex : SexCode(sex->value);
  }
  if (parts.events) PutEvents(lines, record, losses, fields.individual);
}

}  // namespace kinreach::gedcom
