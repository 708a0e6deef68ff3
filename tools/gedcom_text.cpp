/*
 * Trims, capitalizes and splits text by comparing bytes, without regard to the locale.
 */
#include "tools/gedcom_text.h"

namespace kinreach::tools {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(kGedcomBlanks);
  if (begin == text.npos) return {};
  // The result is a view into `text` and lives no longer than its characters. A blank, "ab" and a
  // blank give 1 and 2 as the ends, so 2 characters are kept.
  return text.substr(begin, text.find_last_not_of(kGedcomBlanks) - begin + 1);
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t position = 0;;) {
    const std::size_t start = text.find_first_not_of(kGedcomBlanks, position);
    if (start == text.npos) return words;
    // After the last word this may be npos; the next search from there finds nothing and ends the
    // loop.
    position = text.find_first_of(kGedcomBlanks, start);
    words.emplace_back(text.substr(start, position == text.npos ? text.npos : position - start));
  }
}

}  // namespace kinreach::tools
