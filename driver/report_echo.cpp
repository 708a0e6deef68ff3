#include "driver/report_echo.h"

#include <string>
#include <utility>

#include "platform/platform.h"

namespace kinreach::driver {

ReportEcho ReportEcho::ToPrinter() {
  ReportEcho echo;
  echo.destination_ = Destination::Printer;
  return echo;
}

ReportEcho ReportEcho::ToFile(std::unique_ptr<platform::TextFileWriter> file) {
  ReportEcho echo;
  echo.destination_ = Destination::File;
  echo.file_ = std::move(file);
  return echo;
}

void ReportEcho::Line(std::string_view line) {
  std::string error;
  switch (destination_) {
    case Destination::None: return;
    case Destination::Printer:
      if (!platform::PrintLine(line, error)) platform::FatalStop("Printer failure: " + error);
      return;
    case Destination::File:
      if (!file_->WriteLine(line, error)) platform::FatalFileFailure("Cannot write", file_->Name(), error);
      return;
  }
}

void ReportEcho::End() {
  std::string error;
  const Destination ending = std::exchange(destination_, Destination::None);
  if (ending == Destination::Printer && !platform::EndPrintJob(error)) {
    platform::FatalStop("Printer failure: " + error);
  }
  if (ending == Destination::File && !file_->Close(error)) {
    platform::FatalFileFailure("Cannot write", file_->Name(), error);
  }
}

}  // namespace kinreach::driver
