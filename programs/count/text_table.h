// The aligned tables of kinreach-count's text format: cells padded on the
// left to their column's width, two blanks between columns, and a tail
// (a name, a bar) after the last column, unpadded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kinreach::programs {

using TableRow = std::vector<std::string>;

// The display columns of UTF-8 text whose characters are one column each,
// as the table's cells are ("×" in a short count, the bars' glyphs).
std::size_t Columns(std::string_view text);

// `value` with `decimals` digits after the point.
std::string Fixed(double value, int decimals);

std::string PadLeft(const std::string& text, std::size_t width);

// One line for each row, the tail of row r (when there is one) after it.
std::string AlignedRows(const std::vector<TableRow>& rows, const std::vector<std::string>& tails);

}  // namespace kinreach::programs
