#include "platform/text_blanks.h"

namespace kinreach::platform {

std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
  std::size_t begin = 0;
  while (begin < text.size() && IsOneOf(text[begin], blanks)) ++begin;
  return TrimTrailingBlanks(text.substr(begin), blanks);
}

std::string_view TrimTrailingBlanks(std::string_view text, std::string_view blanks) {
  std::size_t end = text.size();
  while (end > 0 && IsOneOf(text[end - 1], blanks)) --end;
  return text.substr(0, end);
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t position = 0;;) {
    while (position < text.size() && IsBlank(text[position])) ++position;
    if (position == text.size()) return words;
    const std::size_t start = position;
    while (position < text.size() && !IsBlank(text[position])) ++position;
    words.emplace_back(text.substr(start, position - start));
  }
}

}  // namespace kinreach::platform
