// The distinct name and place texts of a database as they are met, each
// spelling once and numbered in the order first met: the empty text is
// number 0.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kinreach::dbwriter {

class InternedTexts {
 public:
  InternedTexts();
  InternedTexts(const InternedTexts&) = delete;  // the table views the texts where they stand
  InternedTexts& operator=(const InternedTexts&) = delete;
  InternedTexts(InternedTexts&&) = default;
  InternedTexts& operator=(InternedTexts&&) = default;

  // The text's number, the next one when it is new.
  std::uint32_t Intern(std::string_view text);
  // Every text by its number.
  const std::deque<std::string>& Texts() const { return texts_; }

 private:
  std::deque<std::string> texts_;  // a deque keeps each string where it is as more are added
  std::unordered_map<std::string_view, std::uint32_t> numbers_;
};

}  // namespace kinreach::dbwriter
