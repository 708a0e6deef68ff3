/*
 * Passes a report's lines to the printer or an open file for as long as destination_ names one. A
 * failed line goes through Fail, which ends the echo, so later lines are dropped without a word.
 * The message then waits in failure_ until TakeFailure hands it over and empties it.
 */
#include "driver/report_echo.h"

#include <string>
#include <utility>

#include "platform/platform.h"

namespace kinreach::driver {
namespace {

constexpr std::string_view kPrinterFailure = "Printer failure: ";
constexpr std::string_view kCannotWrite = "Cannot write ";

}  // namespace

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
      if (!platform::PrintLine(line, error)) Fail(FailureText(destination_, error));
      return;
    case Destination::File:
      if (!file_->WriteLine(line, error)) Fail(FailureText(destination_, error));
      return;
  }
}

void ReportEcho::End() {
  std::string error;
  // The destination is cleared before the job or file is ended, so a second End finds None, counts
  // as a success and leaves a waiting failure untouched.
  const Destination ending = std::exchange(destination_, Destination::None);
  const bool ended = ending == Destination::Printer ? platform::EndPrintJob(error)
                     : ending == Destination::File  ? file_->Close(error)
                                                    : true;
  if (!ended) failure_ = FailureText(ending, error);
}

std::string ReportEcho::TakeFailure() { return std::exchange(failure_, {}); }

// The destination comes as a parameter because End has already reset destination_ when it needs
// the text.
std::string ReportEcho::FailureText(Destination destination, std::string_view error) const {
  const std::string what =
      destination == Destination::Printer ? std::string(kPrinterFailure) : std::string(kCannotWrite) + file_->Name() + ": ";
  return what + std::string(error) + ".";
}

// The echo ends with its first failure: the print job or the file is ended
// as far as it got, and its own failure to end is not told twice.
void ReportEcho::Fail(std::string text) {
  // End goes first because it may set failure_ itself; the assignment after it lets the first
  // cause win.
  End();
  failure_ = std::move(text);
}

}  // namespace kinreach::driver
