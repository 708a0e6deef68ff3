#include "programs/count/text_table.h"

#include <algorithm>
#include <cstdio>

namespace kinreach::programs {

std::size_t Columns(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t columns = Columns(text);
  return columns >= width ? text : std::string(width - columns, ' ') + text;
}

std::string AlignedRows(const std::vector<TableRow>& rows, const std::vector<std::string>& tails) {
  std::vector<std::size_t> widths;
  for (const TableRow& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Columns(row[c]));
  }
  std::string text;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string line;
    for (std::size_t c = 0; c < rows[r].size(); ++c) line += (c == 0 ? "" : "  ") + PadLeft(rows[r][c], widths[c]);
    if (r < tails.size() && !tails[r].empty()) line += "  " + tails[r];
    text += line + "\n";
  }
  return text;
}

}  // namespace kinreach::programs
