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
  const std::string code = platform::InAsciiCapitals(platform::TrimBlanks(value).substr(0, 1));
  return code == "M" || code == "F" ? code[0] : ' ';
}

IndividualFields DescribeIndividual(const std::vector<GedcomLine>& lines, std::size_t record, RecordLosses& losses) {
  IndividualFields fields;
  DescribeIndividualParts(lines, record, losses, IndividualParts{}, fields);
  return fields;
}

void DescribeIndividualParts(const std::vector<GedcomLine>& lines, std::size_t record, RecordLosses& losses,
                             IndividualParts parts, IndividualFields& fields) {
  if (parts.names) fields.shownName = PutNamesAndTitle(lines, record, losses, fields.individual);
  if (parts.sex) {
    if (const GedcomLine* sex = FirstChildTagged(lines, record, kSexTag)) fields.individual.sex = SexCode(sex->value);
  }
  if (parts.events) PutEvents(lines, record, losses, fields.individual);
}

}  // namespace kinreach::gedcom
