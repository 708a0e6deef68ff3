// The entries of the name file: every distinct name and place text once,
// numbered so that they form a balanced binary search tree rooted at name
// number 1, ordered by the text with a-z folded to capitals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/name_file.h"

namespace kinreach::dbwriter {

// The longest text an entry holds: its 17-byte area keeps room for the
// ending zero byte.
inline constexpr std::size_t kMaxNameTextLength = paf::kNameTextLongest;

// False, with `error` saying why, for a text no entry can hold.
bool RefuseNameText(std::string_view text, std::string& error);

// Whether an entry can hold the text; false, with `error` saying why, when
// not. Inline, since every name of an import is checked: a name is a few
// letters, looked at one by one rather than by a call of memchr.
inline bool CheckNameText(std::string_view text, std::string& error) {
  if (text.size() > kMaxNameTextLength) return RefuseNameText(text, error);
  for (const char c : text) {
    if (c == '\0') return RefuseNameText(text, error);
  }
  return true;
}

// The most entries the name file holds, name numbers 1 to 32767.
inline constexpr std::size_t kMostNameEntries = 32767;

// False, with `error`, for more distinct texts than name numbers.
bool CheckNameCount(std::size_t distinctTexts, std::string& error);

struct NameEntry {
  std::string_view text;  // one of the texts the tree is built from
  std::int16_t lowerLink = 0;
  std::int16_t higherLink = 0;
};

struct NameTree {
  // entries[n] is the entry with name number n; entries[0] the header,
  // which holds no text.
  std::vector<NameEntry> entries = std::vector<NameEntry>(1);
  // The name number of each text given, by its place among them; 0 for the
  // empty text.
  std::vector<std::int16_t> numberOfText;
};

// `texts` holds each spelling once, in the order first met; the tree's
// entries view them, so they outlive it. Texts that differ only in the case
// of a-z are one entry, spelt as first given; empty texts are no entry.
// False, with `error`, for a text that CheckNameText refuses or for more
// texts than name numbers.
bool BuildNameTree(const std::vector<std::string_view>& texts, NameTree& tree, std::string& error);

}  // namespace kinreach::dbwriter
