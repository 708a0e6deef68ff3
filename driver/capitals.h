// Letters a to z made capitals; every other character stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::driver {

constexpr char Capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string InCapitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = Capital(c);
  return capitals;
}

}  // namespace kinreach::driver
