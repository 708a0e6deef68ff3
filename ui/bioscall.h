// The video state query: text mode, character columns and the page shown.
#pragma once

#include <cstdint>

namespace kinreach::ui {

void GetVideoState(std::int16_t& mode, std::int16_t& columns, std::int16_t& page);

}  // namespace kinreach::ui
