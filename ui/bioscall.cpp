/*
 * Answers with constants for the mode and the columns; only the page is asked of the platform.
 */
#include "ui/bioscall.h"

#include "platform/screen.h"

namespace kinreach::ui {

void GetVideoState(std::int16_t& mode, std::int16_t& columns, std::int16_t& page) {
  mode = platform::kTextMode;
  columns = platform::kScreenColumns;
  page = static_cast<std::int16_t>(platform::ShownPage());
}

}  // namespace kinreach::ui
