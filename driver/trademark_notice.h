// The notice about the database product's trademark, shown on the title
// screen and at the foot of the help screen.
#pragma once

#include <array>
#include <string_view>

namespace kinreach::driver {

inline constexpr std::array<std::string_view, 3> kTrademarkNotice = {
    "Personal Ancestral File and PAF are trademarks of their owner.",
    "Kinreach is an independent program, not made or endorsed by that owner.",
    "Kinreach reads PAF databases and never changes them.",
};

}  // namespace kinreach::driver
