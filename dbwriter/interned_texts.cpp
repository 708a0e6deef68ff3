#include "dbwriter/interned_texts.h"

namespace kinreach::dbwriter {

InternedTexts::InternedTexts() : texts_(1) {}

std::uint32_t InternedTexts::Intern(std::string_view text) {
  if (text.empty()) return 0;
  const auto found = numbers_.find(text);
  if (found != numbers_.end()) return found->second;
  const auto number = static_cast<std::uint32_t>(texts_.size());
  numbers_.emplace(texts_.emplace_back(text), number);
  return number;
}

}  // namespace kinreach::dbwriter
