// One fuzz input for the terminal-input decoder. Byte 0 is the control
// byte: bits 0-2 give the length s of the schedule that follows it, bit 3
// adds terminal-description sequences to the decoder. The s schedule bytes
// are used in turn, one per chunk of the stream (the rest of the input):
// bits 0-3 give the chunk's length less one, bit 4 a timeout after it, bit
// 5 taking the decoded input after it, bit 6 the mouse counter forgetting
// the pointer. With no schedule the stream is fed whole.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kinreach::fuzz {

void FuzzKeyDecoder(const std::uint8_t* data, std::size_t size);

}  // namespace kinreach::fuzz
