// The print form of a number inside running text: a blank (a minus sign for
// a negative number), the decimal digits, a blank. 25 becomes " 25 ".
#pragma once

#include <cstdint>
#include <string>

namespace kinreach::platform {

std::string PrintForm(std::int64_t number);

}  // namespace kinreach::platform
