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
  ForEachWord(text, [&](std::string_view word) { words.emplace_back(word); });
  return words;
}

}  // namespace kinreach::platform
