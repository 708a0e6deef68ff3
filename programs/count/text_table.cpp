/*
 * Lays out rows of text cells as aligned lines for a terminal, measuring in display columns rather
 * than bytes. ColumnWidths finds the widest cell of each column, and both the padding and the
 * fitting decisions start from those widths. FittedRows cuts a table that is too wide into parts
 * and hands each one to AlignedRows. AlignedRows pads the cells and passes a tail that is too long
 * to Wrapped.
 */
#include "programs/count/text_table.h"

#include <algorithm>
#include <charconv>

namespace kinreach::programs {
namespace {

// Room for any double in fixed notation with a few decimals: up to 309
// digits before the point.
constexpr std::size_t kFixedRoom = 400;

}  // namespace

std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A colour sequence is skipped up to its m; one that never ends stops the count there.
    if (text[i] == '\x1b') {  // ESC [ ... m
      const std::size_t end = text.find('m', i);
      if (end == std::string_view::npos) break;
      i = end;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Only bytes that begin a character count, so the two bytes of "×" add one column.
      ++columns;
    }
  }
  return columns;
}

std::string Fixed(double value, int decimals) {
  // A sign, 309 digits and the point take at most 311 bytes, which leaves room for 89 decimals.
  char buffer[kFixedRoom];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return {buffer, written.ptr};
}

std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t columns = Columns(text);
  // The blanks are reckoned from columns, not bytes, so cells with colours or "×" still line up; a
  // text already wide enough is never cut.
  return columns >= width ? text : std::string(width - columns, ' ') + text;
}

namespace {

constexpr std::size_t kColumnGap = 2;
constexpr std::size_t kLeastTailColumns = 20;  // a narrower tail's lines start further left
constexpr std::size_t kNarrowTailIndent = 4;

std::vector<std::size_t> ColumnWidths(const std::vector<TableRow>& rows) {
  std::vector<std::size_t> widths;
  for (const TableRow& row : rows) {
    // Rows may differ in length: the list grows to the longest one, new columns starting at width
    // 0.
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Columns(row[c]));
  }
  return widths;
}

// The rows' first column and their columns from `from` up to `to`.
std::vector<TableRow> ColumnPart(const std::vector<TableRow>& rows, std::size_t from, std::size_t to) {
  std::vector<TableRow> part;
  for (const TableRow& row : rows) {
    TableRow cells = {row.empty() ? std::string() : row[0]};
    for (std::size_t c = from; c < to && c < row.size(); ++c) cells.push_back(row[c]);
    part.push_back(std::move(cells));
  }
  return part;
}

}  // namespace

std::size_t RowsWidth(const std::vector<TableRow>& rows) {
  const std::vector<std::size_t> widths = ColumnWidths(rows);
  std::size_t width = 0;
  // The gap stands before every column but the first: widths 3, 5 and 2 give 3 + 7 + 4 = 14.
  for (std::size_t c = 0; c < widths.size(); ++c) width += (c == 0 ? 0 : kColumnGap) + widths[c];
  return width;
}

std::string FittedRows(const std::vector<TableRow>& rows, std::size_t width) {
  const std::vector<std::size_t> widths = ColumnWidths(rows);
  if (RowsWidth(rows) <= width || widths.size() < 2) return AlignedRows(rows, {});
  std::string text;
  std::size_t from = 1;
  while (from < widths.size()) {
    std::size_t to = from + 1;  // at least one column a part
    std::size_t used = widths[0] + kColumnGap + widths[from];
    while (to < widths.size() && used + kColumnGap + widths[to] <= width) used += kColumnGap + widths[to++];
    text += (text.empty() ? "" : "\n") + AlignedRows(ColumnPart(rows, from, to), {});
    from = to;
  }
  return text;
}

std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent) {
  std::string wrapped;
  std::string line;  // what is kept of the text so far on this line, no blank at its end
  bool lineHasWord = false;
  std::size_t at = 0;
  while (at < text.size()) {
    // The blanks before the next word, kept as they are within a line.
    const std::size_t wordStart = std::min(text.find_first_not_of(' ', at), text.size());
    const std::size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
    const std::string_view blanks = text.substr(at, wordStart - at);
    const std::string_view word = text.substr(wordStart, wordEnd - wordStart);
    at = wordEnd;
    // Only blanks were left, and they are dropped.
    if (word.empty()) break;
    // The first word never wraps, however long, so no empty line comes before it.
    if (lineHasWord && Columns(line) + blanks.size() + Columns(word) > width) {
      wrapped += line + "\n";
      line = std::string(indent, ' ');
    } else {
      line += blanks;
    }
    line += word;
    lineHasWord = true;
  }
  return wrapped + line + "\n";
}

std::string AlignedRows(const std::vector<TableRow>& rows, const std::vector<std::string>& tails,
                        std::size_t width) {
  const std::vector<std::size_t> widths = ColumnWidths(rows);
  std::string text;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string line;
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      line += (c == 0 ? "" : std::string(kColumnGap, ' ')) + PadLeft(rows[r][c], widths[c]);
    }
    if (r >= tails.size() || tails[r].empty()) {
      text += line + "\n";
      continue;
    }
    line += std::string(kColumnGap, ' ');
    const std::size_t column = Columns(line);
    if (width == std::string::npos || column + Columns(tails[r]) <= width) {
      text += line + tails[r] + "\n";
      continue;
    }
    const std::size_t indent = column + kLeastTailColumns <= width ? column : kNarrowTailIndent;
    // Dots stand in for the cells because Wrapped may break at blanks, which padded cells contain.
    // Glued to the tail's first word, they keep it on the first line and are then cut off again.
    const std::string wrapped = Wrapped(std::string(column, '.') + tails[r], width, indent);
    text += line + wrapped.substr(column);  // the dots held the room of the cells
  }
  return text;
}

}  // namespace kinreach::programs
