/*
 * Escapes text byte by byte, which keeps UTF-8 whole, as no byte of a multibyte character equals
 * an ASCII one.
 */
#include "programs/common/markup_text.h"

namespace kinreach::programs {

std::string MarkupEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace kinreach::programs
