// The name and place texts of a database numbered as they are met: texts
// that differ only in the case of a-z are one entry of the name file and
// share a number, kept as first spelt; the empty text is number 0. Each
// text is looked up by the two words of its capitals (dbwriter/short_text.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbwriter/name_tree.h"
#include "dbwriter/short_text.h"

namespace kinreach::dbwriter {

class InternedTexts {
 public:
  InternedTexts();

  // The number of a text that CheckNameText accepts (dbwriter/name_tree.h);
  // 0 for a text past the most the name file holds, which is still counted.
  // Inline, as every text of an import is looked up here and most of them
  // have been met before.
  std::uint16_t Intern(std::string_view text) {
    if (text.empty()) return 0;
    return NumberOf(ToShortText(text));
  }
  // Intern for a text not yet checked: false, with `error`, for a text that
  // CheckNameText refuses, found by its words rather than byte by byte.
  bool CheckAndIntern(std::string_view text, std::uint16_t& number, std::string& error) {
    number = 0;
    if (text.empty()) return true;
    if (text.size() > kMaxNameTextLength) return RefuseNameText(text, error);
    const ShortText spelling = ToShortText(text);
    if (BytesBeforeZero(spelling) < text.size()) return RefuseNameText(text, error);
    number = NumberOf(spelling);
    return true;
  }
  // Every entry's first spelling by its number; views of texts this holds.
  std::vector<std::string_view> Spellings() const;
  // The entries met, those past the most counted.
  std::size_t Entries() const { return keys_.Size(); }

 private:
  std::uint16_t NumberOf(ShortText spelling) {
    const ShortText key = InAsciiCapitals(spelling);
    if (const std::uint16_t* known = keys_.Find(key)) return *known;
    return NumberOfNewKey(spelling, key);
  }
  std::uint16_t NumberOfNewKey(ShortText spelling, ShortText key);

  std::vector<ShortText> spellings_;
  ShortTextNumbers keys_;  // by the spelling in capitals, as paf::NameTreeKey makes it
};

}  // namespace kinreach::dbwriter
