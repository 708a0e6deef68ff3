// Blanks and the words between them, as the readers of GEDCOM values, of
// typed dates, of places and of typed fields see them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinreach::platform {

// The blank and the tab, which stand between the words of a value.
inline constexpr std::string_view kBlanks = " \t";
// The blank alone, which pads a fixed field, a typed entry or a screen row.
inline constexpr std::string_view kSpaceOnly = " ";
// The blanks and the carriage return that ends a line written on DOS.
inline constexpr std::string_view kBlanksAndReturn = " \t\r";

// Whether `c` is one of `set`, a few characters, compared one by one:
// string_view's find would call memchr for each character of a text.
constexpr bool IsOneOf(char c, std::string_view set) {
  for (const char member : set) {
    if (member == c) return true;
  }
  return false;
}

constexpr bool IsBlank(char c) { return IsOneOf(c, kBlanks); }

// The text without trailing `blanks`.
constexpr std::string_view TrimTrailingBlanks(std::string_view text, std::string_view blanks = kBlanks) {
  std::size_t end = text.size();
  while (end > 0 && IsOneOf(text[end - 1], blanks)) --end;
  return text.substr(0, end);
}
// The text without leading and trailing `blanks`. Inline, as the readers
// trim nearly every value they take.
constexpr std::string_view TrimBlanks(std::string_view text, std::string_view blanks = kBlanks) {
  std::size_t begin = 0;
  while (begin < text.size() && IsOneOf(text[begin], blanks)) ++begin;
  return TrimTrailingBlanks(text.substr(begin), blanks);
}
// Calls `visit(word)` for each word between runs of blanks, in order; the
// words view the text.
template <typename Visit>
void ForEachWord(std::string_view text, Visit visit) {
  for (std::size_t position = 0;;) {
    while (position < text.size() && IsBlank(text[position])) ++position;
    if (position == text.size()) return;
    const std::size_t start = position;
    while (position < text.size() && !IsBlank(text[position])) ++position;
    visit(text.substr(start, position - start));
  }
}

// The words between runs of blanks.
std::vector<std::string> SplitAtBlanks(std::string_view text);

}  // namespace kinreach::platform
