#include "platform/print_form.h"

#include <charconv>

namespace kinreach::platform {

std::string PrintForm(std::int64_t number) {
  // Written into one buffer: the count writes a list line this way for
  // every ancestor it finds.
  char text[24];
  char* end = text + 1;
  text[0] = number < 0 ? '-' : ' ';
  const std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  end = std::to_chars(end, text + sizeof text - 1, magnitude).ptr;
  *end++ = ' ';
  return std::string(text, end);
}

}  // namespace kinreach::platform
