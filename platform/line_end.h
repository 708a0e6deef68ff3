// The end of every line the program writes into a file or a print job, as
// DOS ended them: a carriage return and a line feed.
#pragma once

#include <string_view>

namespace kinreach::platform {

inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace kinreach::platform
