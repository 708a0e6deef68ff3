#include "driver/report.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "ancestry/report_lines.h"
#include "driver/report_scrollback.h"
#include "paf/name_file.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "ui/colour_roles.h"
#include "ui/key_wait.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

constexpr std::string_view kAbandoned = "Count abandoned.";

// The heading's column on the screen: one left of where it stands on paper
// and in the file, and column 1 for a heading too long to be centred.
int HeadingScreenColumn(std::size_t headingLength) {
  return std::max(static_cast<int>(ancestry::HeadingIndent(headingLength)), 1);
}

// A count can run for a while between its lines: each line is shown as it
// comes.
void ScreenLine(std::string_view text) {
  platform::WriteText(text);
  platform::NewLine();
  platform::Refresh();
}

// A printer or report file that failed is told on the screen where the
// report has got to, in the message colours; the report goes on below.
void ShowEchoFailure(ReportEcho& echo) {
  const std::string failure = echo.TakeFailure();
  if (failure.empty()) return;
  ui::UseColours(ui::ColourRole::Message);
  ScreenLine(failure.substr(0, platform::kScreenColumns));
  ui::UseColours(ui::ColourRole::Normal);
}

// A message that ends a report before its closing lines stands below the
// report's last line with a blank row between: on the message row while the
// report leaves room above it, otherwise on the row below that, the report
// scrolled up as far as it must be. The bottom row stays blank, so that a
// window one row short of the screen leaves it out and not the blank row.
void ShowMessageBelowReport(std::string_view text) {
  const int next = platform::CursorRow();  // the row after the report's last line
  if (next < ui::kMessageRow) return ui::ShowMessageAndWait(ui::kMessageRow, text);
  for (int scrolls = next - ui::kMessageRow; scrolls > 0; --scrolls) {
    platform::PlaceCursor(platform::kScreenRows, 1);
    platform::NewLine();
  }
  ui::ShowMessageAndWait(ui::kLowerMessageRow, text);
}

}  // namespace

void WriteReportHeading(paf::Database& database, paf::Rin startRin, const paf::IndividualRecord& record,
                        ReportEcho& echo) {
  const std::string heading = ancestry::ReportHeadingText(
      paf::NameText(database, record.surname), paf::NameText(database, record.given1),
      paf::NameText(database, record.given2), paf::NameText(database, record.given3), startRin);
  platform::PlaceCursor(1, HeadingScreenColumn(heading.size()));
  ui::UseColours(ui::ColourRole::Message);
  ScreenLine(heading);
  echo.Line(ancestry::HeadingEchoText(heading));
  ui::UseColours(ui::ColourRole::Normal);
  ShowEchoFailure(echo);
}

void WriteGenerationLine(int generation, std::int64_t ancestorCount, int listNumber, ancestry::PowersOfTwo& powers,
                         ReportEcho& echo) {
  const std::string line = ancestry::GenerationLineText(generation, ancestorCount, listNumber, powers);
  ScreenLine(line);
  echo.Line(line);
  ShowEchoFailure(echo);
}

void WriteClosingLines(int listNumber, ReportEcho& echo) {
  const std::vector<std::string> lines = ancestry::ClosingLinesText(listNumber);
  for (const std::string& line : lines) ScreenLine(line);
  for (const std::string& line : lines) echo.Line(line);
  echo.End();
  ShowEchoFailure(echo);
}

void WriteNoParentsLine(paf::Rin startRin, ReportEcho& echo) {
  const std::string line = ancestry::NoParentsLineText(startRin);
  echo.Line(line);
  echo.End();
  ShowEchoFailure(echo);
  platform::WriteText(line);
}

void WaitAtReportEnd(ReportEnd end, std::string_view failure) {
  switch (end) {
    case ReportEnd::Counted:
      platform::NewLine();
      platform::WriteText(ui::kHitEnter);
      platform::DiscardTypedKeys();  // typed during the count, before the prompt stood
      WaitKeyOverReport();
      return;
    case ReportEnd::NoParents:
      platform::WriteText(ui::WithHitEnter(""));  // behind the no-parents line
      platform::DiscardTypedKeys();
      ui::WaitKeyCode();
      return;
    case ReportEnd::Abandoned:
      platform::DiscardTypedKeys();
      ShowMessageBelowReport(kAbandoned);
      return;
    case ReportEnd::Failed:
      platform::DiscardTypedKeys();
      ShowMessageBelowReport(failure);
      return;
  }
}

}  // namespace kinreach::driver
