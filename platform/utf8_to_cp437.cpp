/*
 * Converts UTF-8 to code page 437 one character at a time. Both conversions step through the text
 * with DecodeUtf8At and look each character up with UnicodeToCp437. The strict one stops at the
 * first failure; the lenient one puts a mark in its place and goes on.
 */
#include "platform/utf8_to_cp437.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8_sequence.h"

namespace kinreach::platform {

bool DecodeUtf8At(std::string_view text, std::size_t& position, char32_t& character) {
  const auto lead = static_cast<std::uint8_t>(text[position]);
  const int length = Utf8SequenceLength(lead);
  if (length == 0 || position + length > text.size()) return false;
  char32_t value = Utf8LeadBits(lead, length);
  for (int i = 1; i < length; ++i) {
    const char next = text[position + i];
    if (!IsUtf8Continuation(next)) return false;
    value = value << 6 | (static_cast<std::uint8_t>(next) & 0x3F);
  }
  // Indexed by length: E0 80 80 passes the byte checks but gives 0, below 0x800, and is refused.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  position += length;
  character = value;
  return true;
}

// `utf8` must not view `cp437`, which is emptied first. On failure `cp437` keeps the characters
// converted so far.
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

std::string Utf8ToCp437Shown(std::string_view utf8) {
  std::string shown;
  for (std::size_t position = 0; position < utf8.size();) {
    char32_t character = 0;
    if (!DecodeUtf8At(utf8, position, character)) {
      shown += kNotInCodePage;
      // A failed decode leaves `position` alone, so without this step the loop would never end.
      ++position;
      continue;
    }
    const int code = UnicodeToCp437(character);
    shown += code < 0 ? kNotInCodePage : static_cast<char>(code);
  }
  return shown;
}

}  // namespace kinreach::platform
