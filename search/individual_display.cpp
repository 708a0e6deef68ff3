#include "search/individual_display.h"

#include <array>
#include <string>

#include "paf/name_file.h"
#include "paf/packed_date.h"
#include "platform/screen.h"
#include "search/form_layout.h"
#include "search/record_fields.h"
#include "ui/colour_roles.h"

namespace kinreach::search {
namespace {

// The order the texts are written in: the names, then Sex, then each event's
// date and places.
constexpr std::array<int, kFormFieldCount> kDisplayOrder = {1,  2,  4,  5,  6,  3,  7,  8,  9,  10, 11, 12, 13,
                                                            14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

std::string FieldText(paf::Database& database, const paf::IndividualRecord& record, int field) {
  switch (Field(field).kind) {
    case FieldKind::Name:
    case FieldKind::Place:
      return paf::NameText(database, NameNumberOf(record, field));
    case FieldKind::Date:
      return paf::DecodeDate(DateOf(record, field));
    case FieldKind::Sex:
      return std::string(SexOf(record));
  }
  return {};
}

}  // namespace

// Each text goes to its field's input position as it is, whatever its length;
// the form was drawn empty just before.
void ShowIndividual(paf::Database& database, const paf::IndividualRecord& record) {
  const paf::DatabaseOperation display(database);
  ui::UseColours(ui::ColourRole::FormField);
  for (int field : kDisplayOrder) {
    platform::PlaceCursor(Field(field).inputRow, Field(field).inputColumn);
    platform::WriteText(FieldText(database, record, field));
  }
}

}  // namespace kinreach::search
