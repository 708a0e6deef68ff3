/*
 * Builds each form row as one string from the layout tables and writes the rows top to bottom, so
 * moving a label means changing only the tables.
 */
#include "search/search_form.h"

#include <string>

#include "platform/screen.h"
#include "search/form_layout.h"

namespace kinreach::search {
namespace {

// The labels of the fields on `row`, each at its label column.
std::string LabelRowText(int row) {
  std::string text;
  for (const FormField& field : kFormFields) {
    if (field.labelRow != row) continue;
    // Pads with blanks up to the label's column: on row 3, "Surname:" grows from 8 to 27
    // characters, so "Given1:" starts at column 28. A row's fields must be listed left to right,
    // since a smaller size would cut off text already there.
    text.resize(static_cast<std::size_t>(field.labelColumn - 1), ' ');
    text += field.label;
  }
  return text;
}

std::string FormRowText(int row) {
  switch (kFormRowKinds[static_cast<std::size_t>(row - 1)]) {
    case FormRowKind::Title:
      return std::string(static_cast<std::size_t>(kFormTitleColumn - 1), ' ') + std::string(kFormTitle);
    case FormRowKind::DoubleRuler:
      return std::string(kRulerLength, kDoubleRulerCharacter);
    case FormRowKind::SingleRuler:
      return std::string(kRulerLength, kSingleRulerCharacter);
    case FormRowKind::Labels:
      return LabelRowText(row);
  }
  return {};
}

}  // namespace

void DrawSearchForm() {
  platform::ClearScreen();
  // No row places the cursor itself; each relies on the line break before it, and the first on
  // where the clearing leaves the cursor.
  for (int row = 1; row <= kFormRows; ++row) {
    platform::WriteText(FormRowText(row));
    platform::NewLine();
  }
}

}  // namespace kinreach::search
