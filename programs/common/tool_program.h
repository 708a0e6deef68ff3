// What the tools' programs share: their exit statuses, the report of a
// failure, and the reading of the file they are given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/program_exit.h"

namespace kinreach::programs {

using platform::kExitFailure;
using platform::kExitSuccess;
using platform::kExitWrongCommandLine;

// Writes "PROGRAM: MESSAGE" and a line end on standard error, and gives
// kExitFailure for the program to end with.
int Fail(std::string_view program, std::string_view message);

// The most bytes a program reads from the file it is given.
inline constexpr std::uint64_t kMostInputBytes = std::uint64_t{1} << 30;  // 1 GiB

// The bytes of the regular file at `path`, at most `mostBytes` of them.
// False, with `error` saying why ("not a regular file", "larger than
// 1 GiB", or the system's reason), for a name that is no file, a folder, a
// device, a FIFO or a socket (none of them is opened for reading, so none
// can block or run on without end), and for a file larger than the limit.
bool ReadInputFile(const std::string& path, std::uint64_t mostBytes, std::string& bytes, std::string& error);

}  // namespace kinreach::programs
