// What the tools' programs share: their exit statuses and the report of a
// failure.
#pragma once

#include <string_view>

#include "platform/program_exit.h"

namespace kinreach::programs {

using platform::kExitFailure;
using platform::kExitSuccess;
using platform::kExitWrongCommandLine;

// Writes "PROGRAM: MESSAGE" and a line end on standard error, and gives
// kExitFailure for the program to end with.
int Fail(std::string_view program, std::string_view message);

}  // namespace kinreach::programs
