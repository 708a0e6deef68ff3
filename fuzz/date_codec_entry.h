// One fuzz input for the packed date codec: its first 64 bytes as a typed
// date, its first 4 bytes as a stored one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kinreach::fuzz {

inline constexpr std::size_t kMostDateTextBytes = 64;

void FuzzDateCodec(const std::uint8_t* data, std::size_t size);

}  // namespace kinreach::fuzz
