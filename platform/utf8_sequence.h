// The shape of a UTF-8 sequence: the bytes its lead byte gives it, the bits
// of the character the lead byte holds, and the bytes that continue it.
#pragma once

#include <cstdint>

namespace kinreach::platform {

// A byte 10xxxxxx, which continues a sequence and starts none.
constexpr bool IsUtf8Continuation(char byte) { return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80; }

// The bytes of the sequence `lead` starts, read from its high bits alone:
// 1 for 0xxxxxxx, 2 for 110xxxxx, 3 for 1110xxxx, 4 from 11110xxx up. A
// continuation byte counts as one.
constexpr int Utf8LengthByHighBits(std::uint8_t lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The bytes of the well-formed sequence `lead` starts; 0 for a byte that
// starts none: a continuation byte, C0 and C1 (which start only overlong
// forms) and F5 up (past U+10FFFF).
constexpr int Utf8SequenceLength(std::uint8_t lead) {
  const bool starts = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4);
  return starts ? Utf8LengthByHighBits(lead) : 0;
}

// The bits of the character that `lead`, starting a sequence of `length`
// bytes, holds: below its length marks.
constexpr char32_t Utf8LeadBits(std::uint8_t lead, int length) {
  return lead & (0xFFu >> (length == 1 ? 1 : length + 1));
}

}  // namespace kinreach::platform
