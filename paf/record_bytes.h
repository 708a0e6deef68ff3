// Fields of the fixed-length PAF records: 16-bit numbers are signed and
// stored low byte first, texts are fixed-width bytes without terminator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kinreach::paf {

// A text field of N bytes.
template <std::size_t N>
using ByteText = std::array<char, N>;

inline std::int16_t GetInt16(const std::uint8_t* record, int offset) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(record[offset] | (record[offset + 1] << 8)));
}

inline void PutInt16(std::uint8_t* record, int offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

template <std::size_t N>
void GetText(const std::uint8_t* record, int offset, ByteText<N>& text) {
  std::memcpy(text.data(), record + offset, N);
}

template <std::size_t N>
void PutText(std::uint8_t* record, int offset, const ByteText<N>& text) {
  std::memcpy(record + offset, text.data(), N);
}

// Decodes or encodes a whole record with `forEachField(record, int16, text)`,
// the record type's one list of its fields and offsets.
template <typename Record, typename ForEachField>
void DecodeRecord(const std::uint8_t* bytes, Record& record, ForEachField forEachField) {
  forEachField(
      record, [bytes](int offset, std::int16_t& value) { value = GetInt16(bytes, offset); },
      [bytes](int offset, auto& text) { GetText(bytes, offset, text); });
}

template <typename Record, typename ForEachField>
void EncodeRecord(const Record& record, std::uint8_t* bytes, ForEachField forEachField) {
  forEachField(
      record, [bytes](int offset, const std::int16_t& value) { PutInt16(bytes, offset, value); },
      [bytes](int offset, const auto& text) { PutText(bytes, offset, text); });
}

}  // namespace kinreach::paf
