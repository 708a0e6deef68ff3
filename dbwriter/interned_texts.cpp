/*
 * Gives each new key the next number, stores its spelling there, and lists the spellings in number
 * order.
 */
#include "dbwriter/interned_texts.h"

namespace kinreach::dbwriter {

InternedTexts::InternedTexts() : spellings_(1) {}

std::uint16_t InternedTexts::NumberOfNewKey(ShortText spelling, ShortText key) {
  // Slot 0 is taken from the start, so the size is the next number. Keys past the most get 0.
  const bool room = spellings_.size() <= kMostNameEntries;
  const auto number = room ? static_cast<std::uint16_t>(spellings_.size()) : std::uint16_t{0};
  if (room) spellings_.push_back(spelling);
  keys_.Put(key, number);
  return number;
}

std::vector<std::string_view> InternedTexts::Spellings() const {
  std::vector<std::string_view> views;
  views.reserve(spellings_.size());
  for (const ShortText& spelling : spellings_) views.push_back(BytesOf(spelling));
  return views;
}

}  // namespace kinreach::dbwriter
