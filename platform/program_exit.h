// How a program ends: its exit statuses, and the check of what it wrote on
// standard output and standard error, which every program makes last.
#pragma once

#include <string_view>

namespace kinreach::platform {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitWrongCommandLine = 2;

// Flushes standard output and standard error and gives the status for the
// program to end with: `status`, or kExitFailure in its place when it was
// kExitSuccess and a write to either failed, now or earlier. A failure on
// standard output is told on standard error: "PROGRAM: cannot write
// standard output: No space left on device".
int FinishOutput(std::string_view program, int status);

}  // namespace kinreach::platform
