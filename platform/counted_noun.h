// A count with its noun, as the programs' summaries write it: "1 marriage",
// "3 marriages".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinreach::platform {

inline std::string CountedNoun(std::uint64_t count, std::string_view one, std::string_view more) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

}  // namespace kinreach::platform
