/*
 * Wraps WritePrintForm's result in a string: -7 gives "-7 ".
 */
#include "platform/print_form.h"

namespace kinreach::platform {

std::string PrintForm(std::int64_t number) {
  char text[kPrintFormLongest];
  return std::string(text, WritePrintForm(number, text));
}

}  // namespace kinreach::platform
