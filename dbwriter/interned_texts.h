// The name and place texts of a database numbered as they are met: texts
// that differ only in the case of a-z are one entry of the name file and
// share a number, kept as first spelt; the empty text is number 0. Each
// spelling is looked up by a hash of its own bytes, and only a spelling not
// met before has its key made.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kinreach::dbwriter {

class InternedTexts {
 public:
  InternedTexts();

  // The text's number; 0 for a text past the most the name file holds,
  // which is still counted.
  std::uint16_t Intern(std::string_view text);
  // Every entry's first spelling by its number.
  const std::vector<std::string>& Spellings() const { return spellings_; }
  // The entries met, those past the most counted.
  std::size_t Entries() const { return keys_.size(); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Numbers = std::unordered_map<std::string, std::uint16_t, TextHash, std::equal_to<>>;
  std::uint16_t NumberOfNewSpelling(std::string_view text);

  std::vector<std::string> spellings_;
  Numbers bySpelling_;
  Numbers keys_;  // by paf::NameTreeKey
};

}  // namespace kinreach::dbwriter
