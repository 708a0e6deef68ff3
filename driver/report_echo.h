// Where a report's lines go besides the screen: nowhere, the printer (one
// print job for the report) or a report file. A failure to print or to
// write is a fatal stop.
#pragma once

#include <memory>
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

 private:
  enum class Destination { None, Printer, File };

  Destination destination_ = Destination::None;
  std::unique_ptr<platform::TextFileWriter> file_;
};

}  // namespace kinreach::driver
