#include "platform/text_blanks.h"

namespace kinreach::platform {

std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
  const std::size_t begin = text.find_first_not_of(blanks);
  if (begin == text.npos) return {};
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

std::string_view TrimTrailingBlanks(std::string_view text, std::string_view blanks) {
  return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t position = 0;;) {
    const std::size_t start = text.find_first_not_of(kBlanks, position);
    if (start == text.npos) return words;
    position = text.find_first_of(kBlanks, start);
    words.emplace_back(text.substr(start, position == text.npos ? text.npos : position - start));
  }
}

}  // namespace kinreach::platform
