/*
 * Writes a number with a trailing blank and a leading blank or minus sign: 7 gives " 7 ", -7 gives
 * "-7 ".
 */
#include "driver/print_form.h"

namespace kinreach::driver {

std::string PrintForm(std::int64_t number) {
  if (number < 0) return "-" + std::to_string(-number) + " ";
  return " " + std::to_string(number) + " ";
}

}  // namespace kinreach::driver
