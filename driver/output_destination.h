// Where a report goes besides the screen, as the output-destination menu
// numbers its lines.
#pragma once

#include <cstdint>

namespace kinreach::driver {

inline constexpr std::int16_t kScreenOnly = 1;
inline constexpr std::int16_t kPrinterAndScreen = 2;
inline constexpr std::int16_t kFileAndScreen = 3;

}  // namespace kinreach::driver
