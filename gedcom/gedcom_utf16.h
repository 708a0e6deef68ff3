// GEDCOM files in UTF-16, which some programs write when the header says
// UNICODE: found by their byte order mark, or without one by the "0" of
// "0 HEAD" beside a zero byte, and turned into UTF-8 before their lines are
// read.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::gedcom {

enum class Utf16Order {
  None,          // not UTF-16
  LittleEndian,  // FF FE, or "0" then a zero byte
  BigEndian,     // FE FF, or a zero byte then "0"
};

Utf16Order Utf16OrderOf(std::string_view bytes);

// The text in UTF-8, without its byte order mark. A surrogate without its
// partner, and an odd last byte, become U+FFFD, the replacement character.
std::string Utf16ToUtf8(std::string_view bytes, Utf16Order order);

}  // namespace kinreach::gedcom
