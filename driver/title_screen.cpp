/*
 * Fills the screen's upper rows with shade, then writes the title and the trademark notice over
 * it; the shade has to come first or it would cover them.
 */
#include "driver/title_screen.h"

#include <string>
#include <string_view>

#include "driver/trademark_notice.h"
#include "platform/screen.h"
#include "ui/colour_roles.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

constexpr char kDenseShade = static_cast<char>(178);
constexpr int kShadedRows = 24;

struct TitleLine {
  int row;
  // Zero is free to mean centred because screen columns count from 1.
  int column;  // 0: centred
  std::string_view text;
};

constexpr int kCentred = 0;
// The two fixed columns stand one left of what CentredColumn would give on 80 columns: 31 instead
// of 32, and 25 instead of 26.
constexpr TitleLine kTitleLines[] = {
    {6, kCentred, " * Kinreach * "},
    {7, 31, " *     for     * "},
    {8, 25, " Personal Ancestral File (tm) "},
};
constexpr int kNoticeFirstRow = 20;

// On 80 columns a text of 14 characters starts in column 34. With an odd length the spare column
// falls on the right.
int CentredColumn(std::string_view text) {
  return (platform::kScreenColumns - static_cast<int>(text.size())) / 2 + 1;
}

void WriteTitleLine(const TitleLine& line) {
  ui::WriteAt(line.row, line.column == kCentred ? CentredColumn(line.text) : line.column, line.text);
}

}  // namespace

void DrawTitleScreen() {
  ui::UseColours(ui::ColourRole::Plain);
  const std::string shade(platform::kScreenColumns, kDenseShade);
  for (int row = 1; row <= kShadedRows; ++row) ui::WriteAt(row, 1, shade);

  ui::UseColours(ui::ColourRole::Title);
  for (const TitleLine& line : kTitleLines) WriteTitleLine(line);
  // Each notice line takes the next row; from row 20, five lines fit on the shade.
  int row = kNoticeFirstRow;
  for (std::string_view notice : kTrademarkNotice) WriteTitleLine({row++, kCentred, notice});
}

}  // namespace kinreach::driver
