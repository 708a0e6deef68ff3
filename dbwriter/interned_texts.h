// The name and place texts of a database numbered as they are met: texts
// that differ only in the case of a-z are one entry of the name file and
// share a number, kept as first spelt; the empty text is number 0. Each
// spelling is looked up by its two words (dbwriter/short_text.h), and only
// a spelling not met before has its key made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbwriter/short_text.h"

namespace kinreach::dbwriter {

class InternedTexts {
 public:
  InternedTexts();

  // The number of a text that CheckNameText accepts (dbwriter/name_tree.h);
  // 0 for a text past the most the name file holds, which is still counted.
  std::uint16_t Intern(std::string_view text);
  // Every entry's first spelling by its number.
  const std::vector<std::string>& Spellings() const { return spellings_; }
  // The entries met, those past the most counted.
  std::size_t Entries() const { return keys_.Size(); }

 private:
  std::uint16_t NumberOfNewSpelling(std::string_view text, ShortText spelling);

  std::vector<std::string> spellings_;
  ShortTextNumbers bySpelling_;
  ShortTextNumbers keys_;  // by the spelling in capitals, as paf::NameTreeKey makes it
};

}  // namespace kinreach::dbwriter
