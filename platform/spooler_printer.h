// The printer on Linux: the system's print spooler. The lines of one job go
// to `lpr` (found on PATH) through a pipe; the job is closed with its last
// line. An `lpr` that cannot be started or that ends in failure is a printer
// failure.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace kinreach::platform {

class SpoolerPrinter {
 public:
  SpoolerPrinter() = default;
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;
  ~SpoolerPrinter();

  // Starts the job on its first line. The line is code page 437; it goes out
  // as UTF-8 followed by CR LF.
  bool PrintLine(std::string_view cp437Line, std::string& error);
  // Closes the job and waits for the spooler. A job with no lines is no job.
  bool EndJob(std::string& error);

 private:
  bool Start(std::string& error);
  int pipe_ = -1;
  pid_t child_ = -1;
};

}  // namespace kinreach::platform
