#include "platform/utf8_to_cp437.h"

#include <cstdint>

#include "platform/cp437.h"

namespace kinreach::platform {
namespace {

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot
// start one.
int SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool DecodeUtf8At(std::string_view text, std::size_t& position, char32_t& character) {
  const auto lead = static_cast<std::uint8_t>(text[position]);
  const int length = SequenceLength(lead);
  if (length == 0 || position + length > text.size()) return false;
  static constexpr std::uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t value = lead & kLeadMask[length];
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[position + i]);
    if ((next & 0xC0) != 0x80) return false;
    value = value << 6 | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  position += length;
  character = value;
  return true;
}

bool Utf8ToCp437(std::string_view utf8, std::string& cp437, std::string& error) {
  cp437.clear();
  for (std::size_t position = 0; position < utf8.size();) {
    char32_t character = 0;
    if (!DecodeUtf8At(utf8, position, character)) {
      error = "malformed UTF-8";
      return false;
    }
    const int code = UnicodeToCp437(character);
    if (code < 0) {
      std::string shown;
      AppendUtf8(shown, character);
      error = "\"" + shown + "\" is not in code page 437";
      return false;
    }
    cp437 += static_cast<char>(code);
  }
  return true;
}

}  // namespace kinreach::platform
