#include "dbwriter/place_levels.h"

#include "dbwriter/name_tree.h"
#include "platform/text_blanks.h"

namespace kinreach::dbwriter {
namespace {

std::string_view Trimmed(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && platform::IsBlank(text[begin])) ++begin;
  while (end > begin && platform::IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Codes above the comma are never a level's end nor a zero byte: the loop
// over the place's bytes looks no closer at a letter.
constexpr unsigned char kComma = ',';

}  // namespace

// One pass over the bytes: a level ends at a comma or at the end, and one
// that holds a zero byte or is too long goes to CheckNameText for its
// fault. A place of blanks alone is one empty level.
bool SplitPlace(std::string_view place, PlaceLevelViews& levels, std::string& error) {
  levels = {};
  std::size_t level = 0;
  std::size_t start = 0;
  bool zero = false;
  for (std::size_t i = 0;; ++i) {
    const bool end = i == place.size();
    if (!end) {
      const auto code = static_cast<unsigned char>(place[i]);
      if (code > kComma) continue;
      zero = zero || code == 0;
      if (code != kComma) continue;
    }
    if (level == kPlaceLevels) {
      error = "place \"" + std::string(place) + "\" has more than four levels";
      return false;
    }
    levels[level] = Trimmed(place.substr(start, i - start));
    if ((zero || levels[level].size() > kMaxNameTextLength) && !CheckNameText(levels[level], error)) return false;
    if (end) return true;
    ++level;
    start = i + 1;
    zero = false;
  }
}

}  // namespace kinreach::dbwriter
