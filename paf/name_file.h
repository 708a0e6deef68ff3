// NAME2.DAT: every name and place text of the database once, under a name
// number; the entry with number n is the 21-byte record at offset n * 21.
// The entries form a binary search tree, rooted at number 1 and ordered by
// the text with a-z folded to capitals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinreach::paf {

inline constexpr std::string_view kNameFileName = "NAME2.DAT";
inline constexpr int kNameRecordSize = 21;
inline constexpr int kNameTextOffset = 2;
inline constexpr int kNameTextWidth = 17;
inline constexpr int kLowerLinkOffset = 0;
inline constexpr int kHigherLinkOffset = 19;

// The text of an entry's record: its bytes up to the first zero byte, at
// most the 17 bytes of the text area.
std::string EntryText(const std::uint8_t* record);

// The text of name number `nameNumber`, letter case as stored. Number 0
// reads the header record, which holds no text. A number the file does not
// reach, or a negative one, gives the empty text.
std::string NameText(std::string_view directory, std::int16_t nameNumber);

// The name number of the entry whose text equals `typedName` with a-z folded
// to capitals, found by walking the tree from the root; 0 when there is none,
// after "Name not found in NAME2.DAT.  Hit <Enter>" has been shown on row 23
// and the user has pressed a key.
std::int16_t FindName(std::string_view directory, std::string_view typedName);

}  // namespace kinreach::paf
