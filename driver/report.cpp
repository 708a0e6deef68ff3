#include "driver/report.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "driver/number_picture.h"
#include "driver/output_destination.h"
#include "driver/report_scrollback.h"
#include "paf/name_file.h"
#include "platform/platform.h"
#include "platform/print_form.h"
#include "platform/screen.h"
#include "ui/colour_roles.h"
#include "ui/key_wait.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

constexpr std::string_view kGenerationPicture = "###";
constexpr std::string_view kCountPicture = "######";
constexpr std::string_view kPercentPicture = "###.######";
constexpr std::string_view kPossiblePicture = "##############";
constexpr std::string_view kClosingIndent = "                   ";  // to column 20
constexpr std::string_view kHitEnter = "Hit <Enter>";
constexpr int kAbandonedRow = 23;
constexpr std::string_view kAbandoned = "Count abandoned.  Hit <Enter>";

// The heading's centred start column; a heading of 80 characters or more
// starts at column 1 on the screen and without indent on paper.
int HeadingColumn(std::size_t length) { return 40 - static_cast<int>(length / 2); }

// Sends one line to the printer or the report file, as the destination says.
void EchoLine(std::string_view line, std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  std::string error;
  if (outputDestination == kPrinterAndScreen && !platform::PrintLine(line, error)) {
    platform::FatalStop("Printer failure: " + error);
  }
  if (outputDestination == kFileAndScreen && reportFile.IsOpen() && !reportFile.WriteLine(line, error)) {
    platform::FatalFileFailure("Cannot write", reportFile.Name(), error);
  }
}

// Ends the printer's job or closes the report file after the last line.
void EndEcho(std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  std::string error;
  if (outputDestination == kPrinterAndScreen && !platform::EndPrintJob(error)) {
    platform::FatalStop("Printer failure: " + error);
  }
  if (outputDestination == kFileAndScreen && reportFile.IsOpen()) {
    const std::string name = reportFile.Name();
    if (!reportFile.Close(error)) platform::FatalFileFailure("Cannot write", name, error);
  }
}

// A count can run for a while between its lines: each line is shown as it
// comes.
void ScreenLine(std::string_view text) {
  platform::WriteText(text);
  platform::NewLine();
  platform::Refresh();
}

}  // namespace

std::string ReportHeadingText(std::string_view surname, std::string_view given1, std::string_view given2,
                              std::string_view given3, paf::Rin startRin) {
  std::string names = std::string(surname) + ", " + std::string(given1) + " " + std::string(given2) + " " +
                      std::string(given3);
  names.erase(names.find_last_not_of(' ') + 1);
  return names + " RIN: " + std::to_string(startRin);
}

std::string GenerationLineText(int generation, std::int64_t ancestorCount, int listNumber) {
  PowersOfTwo powers;
  return GenerationLineText(generation, ancestorCount, listNumber, powers);
}

std::string GenerationLineText(int generation, std::int64_t ancestorCount, int listNumber, PowersOfTwo& powers) {
  const double possible = std::ldexp(1.0, listNumber);
  const double percent = static_cast<double>(ancestorCount) * 100.0 / possible;
  return "   Generation #" + PictureText(kGenerationPicture, std::to_string(generation)) + " has " +
         PictureText(kCountPicture, std::to_string(ancestorCount)) + " for " +
         PictureText(kPercentPicture, ExactDecimal(percent)) + " percent out of" +
         PictureText(kPossiblePicture, powers.Digits(listNumber));
}

void WriteReportHeading(paf::Database& database, paf::Rin startRin, const paf::IndividualRecord& record,
                        std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  const std::string heading =
      ReportHeadingText(paf::NameText(database, record.surname), paf::NameText(database, record.given1),
                        paf::NameText(database, record.given2), paf::NameText(database, record.given3), startRin);
  const int column = HeadingColumn(heading.size());
  platform::PlaceCursor(1, std::max(column, 1));
  ui::UseColours(ui::ColourRole::Message);
  ScreenLine(heading);
  EchoLine(std::string(static_cast<std::size_t>(std::max(column, 0)), ' ') + heading, outputDestination,
           reportFile);
  ui::UseColours(ui::ColourRole::Normal);
}

void WriteGenerationLine(int generation, std::int64_t ancestorCount, int listNumber, PowersOfTwo& powers,
                         std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  const std::string line = GenerationLineText(generation, ancestorCount, listNumber, powers);
  ScreenLine(line);
  EchoLine(line, outputDestination, reportFile);
}

void WriteClosingLines(int listNumber, std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  const std::string lines[] = {
      "",
      std::string(kClosingIndent) + "Generation #" + platform::PrintForm(listNumber) + "is the last generation.",
      std::string(kClosingIndent) + "There are no entries in generation #" + platform::PrintForm(listNumber + 1),
  };
  for (const std::string& line : lines) ScreenLine(line);
  for (const std::string& line : lines) EchoLine(line, outputDestination, reportFile);
  EndEcho(outputDestination, reportFile);
  platform::NewLine();
  platform::WriteText(kHitEnter);
  platform::DiscardTypedKeys();  // typed during the count, before the prompt stood
  WaitKeyOverReport();
}

void WriteNoParentsLine(paf::Rin startRin, std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  const std::string line = "There are no parents for RIN" + platform::PrintForm(startRin);
  EchoLine(line, outputDestination, reportFile);
  EndEcho(outputDestination, reportFile);
  platform::WriteText(line + "  " + std::string(kHitEnter));
  platform::DiscardTypedKeys();
  ui::WaitKeyCode();
}

void WriteAbandonedLine(std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  EndEcho(outputDestination, reportFile);
  platform::DiscardTypedKeys();
  ui::ShowMessageAndWait(kAbandonedRow, kAbandoned);
}

}  // namespace kinreach::driver
