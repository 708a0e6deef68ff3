/*
 * Copies each word that ForEachWord visits into its own string, so the result outlives `text`.
 */
#include "platform/text_blanks.h"

namespace kinreach::platform {

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  ForEachWord(text, [&](std::string_view word) { words.emplace_back(word); });
  return words;
}

}  // namespace kinreach::platform
