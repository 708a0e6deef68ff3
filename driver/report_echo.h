// Where a report's lines go besides the screen: nowhere, the printer (one
// print job for the report) or a report file. A printer or a file that
// fails ends the echo, not the report: the failure is kept for the report to
// show, and the rest goes to the screen only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace kinreach::driver {

class ReportEcho {
 public:
  // The screen only: nothing is echoed.
  ReportEcho() = default;
  static ReportEcho ToPrinter();
  // `file` has been created and is open.
  static ReportEcho ToFile(std::unique_ptr<platform::TextFileWriter> file);

  void Line(std::string_view line);
  // Ends the print job or closes the report file, after the report's last
  // line; nothing is echoed after it.
  void End();
  // What failed since the last call, as a message ("Printer failure: lpr
  // ended with status 1."), once; empty when nothing did.
  std::string TakeFailure();

 private:
  enum class Destination { None, Printer, File };

  std::string FailureText(Destination destination, std::string_view error) const;
  void Fail(std::string text);

  Destination destination_ = Destination::None;
  std::unique_ptr<platform::TextFileWriter> file_;
  std::string failure_;
};

}  // namespace kinreach::driver
