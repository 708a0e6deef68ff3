/*
 * Puts UTF-8 text into JSON quotes, a byte at a time.
 */
#include "programs/common/json_text.h"

namespace kinreach::programs {

std::string JsonString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : utf8) {
    // Unsigned, as bytes of 0x80 and up could be negative as char and pass for control characters.
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 0x20) {
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace kinreach::programs
