// The layout of the "Individual Search" form: what each of its 21 rows
// holds, and where each of its 26 fields has its label and its text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "search/exit_codes.h"

namespace kinreach::search {

// What a row of the form shows. A row of labels shows the labels of the
// fields on that row, each at its label column.
enum class FormRowKind { Title, DoubleRuler, SingleRuler, Labels };

inline constexpr std::string_view kFormTitle = "Individual Search";
inline constexpr int kFormTitleColumn = 31;
inline constexpr int kRulerLength = 79;
inline constexpr char kDoubleRulerCharacter = '=';
inline constexpr char kSingleRulerCharacter = '-';

inline constexpr int kFormRows = 21;
// Row r of the form is kFormRowKinds[r - 1].
inline constexpr std::array<FormRowKind, kFormRows> kFormRowKinds = {
    FormRowKind::Title,       FormRowKind::DoubleRuler, FormRowKind::Labels,      FormRowKind::Labels,
    FormRowKind::SingleRuler, FormRowKind::Labels,      FormRowKind::Labels,      FormRowKind::Labels,
    FormRowKind::SingleRuler, FormRowKind::Labels,      FormRowKind::Labels,      FormRowKind::Labels,
    FormRowKind::SingleRuler, FormRowKind::Labels,      FormRowKind::Labels,      FormRowKind::Labels,
    FormRowKind::SingleRuler, FormRowKind::Labels,      FormRowKind::Labels,      FormRowKind::Labels,
    FormRowKind::DoubleRuler,
};

enum class FieldKind { Name, Sex, Date, Place };

// One field of the form. Rows and columns count from 1; the text starts one
// blank after the label; width is the longest text the field takes.
struct FormField {
  std::string_view label;
  int labelRow;
  int labelColumn;
  int inputRow;
  int inputColumn;
  int width;
  FieldKind kind;
};

inline constexpr int kFormFieldCount = 26;
inline constexpr int kNameWidth = 17;
inline constexpr int kSexWidth = 1;

// Field number n (1 to 26) is kFormFields[n - 1].
inline constexpr std::array<FormField, kFormFieldCount> kFormFields = {{
    {"Surname:", 3, 1, 3, 10, kNameWidth, FieldKind::Name},
    {"Given1:", 3, 28, 3, 36, kNameWidth, FieldKind::Name},
    {"Sex:", 3, 54, 3, 59, kSexWidth, FieldKind::Sex},
    {"Given2:", 4, 1, 4, 9, kNameWidth, FieldKind::Name},
    {"Given3:", 4, 28, 4, 36, kNameWidth, FieldKind::Name},
    {"Title:", 4, 54, 4, 61, kNameWidth, FieldKind::Name},
    {"Birth date:", 6, 1, 6, 13, kNameWidth, FieldKind::Date},
    {"Place1:", 7, 1, 7, 9, kNameWidth, FieldKind::Place},
    {"Place2:", 7, 36, 7, 44, kNameWidth, FieldKind::Place},
    {"Place3:", 8, 1, 8, 9, kNameWidth, FieldKind::Place},
    {"Place4:", 8, 36, 8, 44, kNameWidth, FieldKind::Place},
    {"Christening date:", 10, 1, 10, 19, kNameWidth, FieldKind::Date},
    {"Place1:", 11, 1, 11, 9, kNameWidth, FieldKind::Place},
    {"Place2:", 11, 36, 11, 44, kNameWidth, FieldKind::Place},
    {"Place3:", 12, 1, 12, 9, kNameWidth, FieldKind::Place},
    {"Place4:", 12, 36, 12, 44, kNameWidth, FieldKind::Place},
    {"Death date:", 14, 1, 14, 13, kNameWidth, FieldKind::Date},
    {"Place1:", 15, 1, 15, 9, kNameWidth, FieldKind::Place},
    {"Place2:", 15, 36, 15, 44, kNameWidth, FieldKind::Place},
    {"Place3:", 16, 1, 16, 9, kNameWidth, FieldKind::Place},
    {"Place4:", 16, 36, 16, 44, kNameWidth, FieldKind::Place},
    {"Burial date:", 18, 1, 18, 14, kNameWidth, FieldKind::Date},
    {"Place1:", 19, 1, 19, 9, kNameWidth, FieldKind::Place},
    {"Place2:", 19, 36, 19, 44, kNameWidth, FieldKind::Place},
    {"Place3:", 20, 1, 20, 9, kNameWidth, FieldKind::Place},
    {"Place4:", 20, 36, 20, 44, kNameWidth, FieldKind::Place},
}};

// Every text starts on its label's row, one blank after the label.
constexpr bool TextFollowsLabel(const FormField& field) {
  return field.inputRow == field.labelRow &&
         field.inputColumn == field.labelColumn + static_cast<int>(field.label.size()) + 1;
}
static_assert([] {
  for (const FormField& field : kFormFields) {
    if (!TextFollowsLabel(field)) return false;
  }
  return true;
}());

// The field that becomes current when field n is left, by each way of
// leaving it: kFieldMoves[n - 1]. Next and previous follow the numbering;
// above and below go to a field on the row above or below; all four wrap
// between the last field and the first.
struct FieldMoves {
  int next;      // exitNext: Enter, Tab
  int previous;  // exitPrevious: Shift+Tab
  int above;     // exitAbove: Up
  int below;     // exitBelow: Down
};

inline constexpr std::array<FieldMoves, kFormFieldCount> kFieldMoves = {{
    {2, 26, 25, 4},    // Surname
    {3, 1, 26, 5},     // Given1
    {4, 2, 26, 6},     // Sex
    {5, 3, 1, 7},      // Given2
    {6, 4, 2, 7},      // Given3
    {7, 5, 3, 7},      // Title
    {8, 6, 4, 8},      // Birth date
    {9, 7, 7, 10},     // Birth Place1
    {10, 8, 7, 11},    // Birth Place2
    {11, 9, 8, 12},    // Birth Place3
    {12, 10, 9, 12},   // Birth Place4
    {13, 11, 10, 13},  // Christening date
    {14, 12, 12, 15},  // Christening Place1
    {15, 13, 12, 16},  // Christening Place2
    {16, 14, 13, 17},  // Christening Place3
    {17, 15, 14, 17},  // Christening Place4
    {18, 16, 15, 18},  // Death date
    {19, 17, 17, 20},  // Death Place1
    {20, 18, 17, 21},  // Death Place2
    {21, 19, 18, 22},  // Death Place3
    {22, 20, 19, 22},  // Death Place4
    {23, 21, 20, 23},  // Burial date
    {24, 22, 22, 25},  // Burial Place1
    {25, 23, 22, 26},  // Burial Place2
    {26, 24, 23, 1},   // Burial Place3
    {1, 25, 24, 1},    // Burial Place4
}};

constexpr const FormField& Field(int number) { return kFormFields[static_cast<std::size_t>(number - 1)]; }

// The field current after field `number` is left with `exitCode`; the same
// field for an exit code that moves nowhere (F1, F2).
constexpr int FieldAfterExit(int number, ExitCode exitCode) {
  const FieldMoves& moves = kFieldMoves[static_cast<std::size_t>(number - 1)];
  switch (exitCode) {
    case exitNext:
      return moves.next;
    case exitPrevious:
      return moves.previous;
    case exitAbove:
      return moves.above;
    case exitBelow:
      return moves.below;
    default:
      return number;
  }
}

// The field whose text a cell of the screen lies in: from its input
// column on, as far as its width reaches; 0 for a cell of no field.
constexpr int FieldAt(int row, int column) {
  for (int number = 1; number <= kFormFieldCount; ++number) {
    const FormField& field = Field(number);
    if (row == field.inputRow && column >= field.inputColumn && column < field.inputColumn + field.width) {
      return number;
    }
  }
  return 0;
}

// The cursor's place once the form is drawn.
inline constexpr int kRowAfterForm = kFormRows + 1;

}  // namespace kinreach::search
