// NAME2.DAT: every name and place text of the database once, under a name
// number; the entry with number n is the 21-byte record at offset n * 21.
// The entries form a binary search tree, rooted at number 1 and ordered by
// the text with a-z folded to capitals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"
#include "paf/file_names.h"

namespace kinreach::paf {

inline constexpr int kNameRecordSize = 21;
inline constexpr int kNameTextOffset = 2;
inline constexpr int kNameTextWidth = 17;
inline constexpr int kLowerLinkOffset = 0;
inline constexpr int kHigherLinkOffset = 19;
// The characters of a name that count: an entry keeps the last byte of its
// text area for the ending zero.
inline constexpr std::size_t kNameTextLongest = 16;

// The text of an entry's record: its bytes up to the first zero byte, at
// most the 17 bytes of the text area.
std::string EntryText(const std::uint8_t* record);

// The text of name number `nameNumber`, letter case as stored. Number 0
// reads the header record, which holds no text. A number the file does not
// reach, or a negative one, gives the empty text.
std::string NameText(Database& database, std::int16_t nameNumber);

// The key the tree is ordered by: the first 16 characters with a to z
// folded to capitals and every other code, an accented letter too, as it is.
// The writer of the file builds the tree by it, and the walk follows it.
std::string NameTreeKey(std::string_view text);
// The tree's order of keys: byte by byte as unsigned values, a prefix first.
bool NameKeySortsBefore(std::string_view left, std::string_view right);

// Whether a typed text names an entry's text: their first 16 characters
// agree once every letter is made the capital of its plain letter, so that
// neither letter case nor accents count ("renee" names "Renée"). A name
// typed longer than an entry can hold still finds it.
bool TypedNameAgrees(std::string_view typedName, std::string_view entryText);

// A name or place as typed to look for it, in the search form and in
// kinreach-find alike: the whole text, or, with a trailing "*", the
// beginning of one. Either way the first 16 characters count, compared as
// TypedNameAgrees compares them.
struct NamePattern {
  std::string text;  // without the "*"
  bool prefix = false;

  // Whether the entry's text is named. A prefix names no empty text, so
  // "*" stands for any name at all.
  bool Agrees(std::string_view entryText) const;
};

NamePattern ReadNamePattern(std::string_view typed);

using NameNumbers = std::vector<std::int16_t>;

// The name numbers of every entry whose text the pattern names, found by
// walking the tree from the root. A whole name can name more than one: the
// tree folds only a-z, so spellings that differ in an accent or in the case
// of an accented letter (ÄNGSBY, Ängsby, Angsby) are entries of their own.
// None when the file holds no such entry; the caller tells the user.
NameNumbers FindName(Database& database, const NamePattern& pattern);

}  // namespace kinreach::paf
