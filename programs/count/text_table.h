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
// as the table's cells are ("×" in a short count, the bars' glyphs); the
// ANSI colour sequences of the bars take none.
std::size_t Columns(std::string_view text);

// `value` with `decimals` digits after the point.
std::string Fixed(double value, int decimals);

std::string PadLeft(const std::string& text, std::size_t width);

// One line for each row, the tail of row r (when there is one) after it. A
// tail that would pass `width` columns wraps at its blanks, its further
// lines indented to the tail's column, or by four blanks when that column
// leaves fewer than 20.
std::string AlignedRows(const std::vector<TableRow>& rows, const std::vector<std::string>& tails,
                        std::size_t width = std::string::npos);

// The columns the rows' cells take aligned, without tails.
std::size_t RowsWidth(const std::vector<TableRow>& rows);

// The rows aligned within `width` columns: when they are wider, the
// columns after the first go in parts of as many as fit, one below the
// other after a blank line, each part with the first column again. A cell
// wider than the width by itself (every digit of a long count) passes it.
std::string FittedRows(const std::vector<TableRow>& rows, std::size_t width);

// Text wrapped at its blanks into lines of at most `width` columns, the
// lines after the first indented by `indent` blanks; a word longer than a
// line is left whole. Every line ends with a line feed.
std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent = 0);

}  // namespace kinreach::programs
