#include "dbwriter/interned_texts.h"

#include "dbwriter/name_tree.h"

namespace kinreach::dbwriter {

InternedTexts::InternedTexts() : spellings_(1) {}

std::uint16_t InternedTexts::Intern(std::string_view text) {
  if (text.empty()) return 0;
  const ShortText spelling = ToShortText(text);
  if (const std::uint16_t* found = bySpelling_.Find(spelling)) return *found;
  const std::uint16_t number = NumberOfNewSpelling(text, spelling);
  bySpelling_.Put(spelling, number);
  return number;
}

std::uint16_t InternedTexts::NumberOfNewSpelling(std::string_view text, ShortText spelling) {
  const ShortText key = InAsciiCapitals(spelling);
  if (const std::uint16_t* found = keys_.Find(key)) return *found;
  const bool room = spellings_.size() <= kMostNameEntries;
  const auto number = room ? static_cast<std::uint16_t>(spellings_.size()) : std::uint16_t{0};
  if (room) spellings_.emplace_back(text);
  keys_.Put(key, number);
  return number;
}

}  // namespace kinreach::dbwriter
