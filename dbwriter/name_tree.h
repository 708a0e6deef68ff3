// The entries of the name file: every distinct name and place text once,
// numbered so that they form a balanced binary search tree rooted at name
// number 1, ordered by the text with a-z folded to capitals.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "paf/name_file.h"

namespace kinreach::dbwriter {

// The longest text an entry holds: its 17-byte area keeps room for the
// ending zero byte.
inline constexpr std::size_t kMaxNameTextLength = paf::kNameTextLongest;

// False, with `error` saying why, for a text no entry can hold.
bool CheckNameText(std::string_view text, std::string& error);

struct NameEntry {
  std::string text;
  std::int16_t lowerLink = 0;
  std::int16_t higherLink = 0;
};

struct NameTree {
  // entries[n] is the entry with name number n; entries[0] the header,
  // which holds no text.
  std::vector<NameEntry> entries = std::vector<NameEntry>(1);
  std::map<std::string, std::int16_t> numberByKey;
  // The same for each text as given, whatever its spelling: found by a hash
  // rather than by the key's order.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::int16_t, TextHash, std::equal_to<>> numberByText;

  // The number of a text, matched by its key in the tree's order
  // (paf::NameTreeKey); 0 for the empty text and for a text not in the tree.
  std::int16_t NumberOf(std::string_view text) const;
};

// Texts that differ only in the case of a-z are one entry, spelt as first
// given; empty texts are no entry. False, with `error`, for a text that
// CheckNameText refuses or for more texts than name numbers.
bool BuildNameTree(const std::vector<std::string_view>& texts, NameTree& tree, std::string& error);

}  // namespace kinreach::dbwriter
