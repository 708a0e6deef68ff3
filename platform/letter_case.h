// The ASCII letter-case rule: a to z made capitals (or the other way),
// every other code as it is. Names, answers, menu keys, DOS file names and
// GEDCOM keywords all fold by it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kinreach::platform {

constexpr char AsciiCapital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiSmall(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether `text` folded to capitals is `capitals`, without making a copy.
constexpr bool IsInCapitals(std::string_view text, std::string_view capitals) {
  if (text.size() != capitals.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiCapital(text[i]) != capitals[i]) return false;
  }
  return true;
}

inline std::string InAsciiCapitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = AsciiCapital(c);
  return capitals;
}

inline std::string InAsciiSmall(std::string_view text) {
  std::string small(text);
  for (char& c : small) c = AsciiSmall(c);
  return small;
}

}  // namespace kinreach::platform
