#include "dbwriter/interned_texts.h"

#include "dbwriter/name_tree.h"
#include "paf/name_file.h"

namespace kinreach::dbwriter {

InternedTexts::InternedTexts() : spellings_(1) {}

std::uint16_t InternedTexts::Intern(std::string_view text) {
  if (text.empty()) return 0;
  const auto found = bySpelling_.find(text);
  if (found != bySpelling_.end()) return found->second;
  const std::uint16_t number = NumberOfNewSpelling(text);
  bySpelling_.emplace(std::string(text), number);
  return number;
}

std::uint16_t InternedTexts::NumberOfNewSpelling(std::string_view text) {
  std::string key = paf::NameTreeKey(text);
  const auto found = keys_.find(key);
  if (found != keys_.end()) return found->second;
  const bool room = spellings_.size() <= kMostNameEntries;
  const auto number = room ? static_cast<std::uint16_t>(spellings_.size()) : std::uint16_t{0};
  if (room) spellings_.emplace_back(text);
  keys_.emplace(std::move(key), number);
  return number;
}

}  // namespace kinreach::dbwriter
