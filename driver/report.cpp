#include "driver/report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ancestry/report_lines.h"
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

constexpr std::string_view kAbandoned = "Count abandoned.";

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

void WriteReportHeading(paf::Database& database, paf::Rin startRin, const paf::IndividualRecord& record,
                        std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  const std::string heading = ancestry::ReportHeadingText(
      paf::NameText(database, record.surname), paf::NameText(database, record.given1),
      paf::NameText(database, record.given2), paf::NameText(database, record.given3), startRin);
  platform::PlaceCursor(1, ancestry::HeadingScreenColumn(heading.size()));
  ui::UseColours(ui::ColourRole::Message);
  ScreenLine(heading);
  EchoLine(ancestry::HeadingEchoText(heading), outputDestination, reportFile);
  ui::UseColours(ui::ColourRole::Normal);
}

void WriteGenerationLine(int generation, std::int64_t ancestorCount, int listNumber, ancestry::PowersOfTwo& powers,
                         std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  const std::string line = ancestry::GenerationLineText(generation, ancestorCount, listNumber, powers);
  ScreenLine(line);
  EchoLine(line, outputDestination, reportFile);
}

void WriteClosingLines(int listNumber, std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  const std::vector<std::string> lines = ancestry::ClosingLinesText(listNumber);
  for (const std::string& line : lines) ScreenLine(line);
  for (const std::string& line : lines) EchoLine(line, outputDestination, reportFile);
  EndEcho(outputDestination, reportFile);
  platform::NewLine();
  platform::WriteText(ui::kHitEnter);
  platform::DiscardTypedKeys();  // typed during the count, before the prompt stood
  WaitKeyOverReport();
}

void WriteNoParentsLine(paf::Rin startRin, std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  const std::string line = ancestry::NoParentsLineText(startRin);
  EchoLine(line, outputDestination, reportFile);
  EndEcho(outputDestination, reportFile);
  platform::WriteText(ui::WithHitEnter(line));
  platform::DiscardTypedKeys();
  ui::WaitKeyCode();
}

void WriteAbandonedLine(std::int16_t outputDestination, platform::TextFileWriter& reportFile) {
  EndEcho(outputDestination, reportFile);
  platform::DiscardTypedKeys();
  ui::ShowMessageAndWait(ui::kMessageRow, kAbandoned);
}

}  // namespace kinreach::driver
