#include "programs/common/csv_text.h"

namespace kinreach::programs {

namespace {

// Adds the field to `text`, quoted when it holds a comma, a quote or a line
// end, its quotes doubled.
void AddField(std::string_view utf8, std::string& text) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    text += utf8;
    return;
  }
  text += '"';
  for (const char c : utf8) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

}  // namespace

std::string CsvField(std::string_view utf8) {
  std::string field;
  AddField(utf8, field);
  return field;
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    AddField(fields[i], row);
  }
  row += '\n';
  return row;
}

}  // namespace kinreach::programs
