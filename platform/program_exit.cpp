#include "platform/program_exit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace kinreach::platform {
namespace {

// Flushes the C++ stream and the C stream beneath it (the two share their
// bytes); false, with the system's reason, when a write to them failed.
// A write that failed before the flush leaves its error behind but not its
// reason; the reason then is the error the program met last, `earlier`.
bool Flushed(std::ostream& stream, std::FILE* file, int earlier, std::string& reason) {
  errno = 0;
  stream.flush();
  std::fflush(file);
  const int now = errno;  // set only by a write that failed here
  if (stream.good() && std::ferror(file) == 0) return true;
  const int error = now != 0 ? now : earlier;
  reason = error != 0 ? std::strerror(error) : "a write failed";
  return false;
}

}  // namespace

int FinishOutput(std::string_view program, int status) {
  const int earlier = errno;
  std::string reason;
  bool written = Flushed(std::cout, stdout, earlier, reason);
  if (!written) std::cerr << program << ": cannot write standard output: " << reason << '\n';
  written = Flushed(std::cerr, stderr, earlier, reason) && written;
  return written || status != kExitSuccess ? status : kExitFailure;
}

}  // namespace kinreach::platform
