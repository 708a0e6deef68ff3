#include "driver/title_screen.h"

#include <string>
#include <string_view>

#include "driver/screen_text.h"
#include "driver/trademark_notice.h"
#include "platform/screen.h"

namespace kinreach::driver {
namespace {

constexpr char kDenseShade = static_cast<char>(178);
constexpr int kShadedRows = 24;
constexpr int kTitleFore = 14;  // yellow, on the default black

struct TitleLine {
  int row;
  int column;  // 0: centred
  std::string_view text;
};

constexpr int kCentred = 0;
constexpr TitleLine kTitleLines[] = {
    {6, kCentred, " * Kinreach * "},
    {7, 31, " *     for     * "},
    {8, 25, " Personal Ancestral File (tm) "},
};
constexpr int kNoticeFirstRow = 20;

int CentredColumn(std::string_view text) {
  return (platform::kScreenColumns - static_cast<int>(text.size())) / 2 + 1;
}

void WriteTitleLine(const TitleLine& line) {
  WriteAt(line.row, line.column == kCentred ? CentredColumn(line.text) : line.column, line.text);
}

}  // namespace

void DrawTitleScreen() {
  SetDefaultColours();
  const std::string shade(platform::kScreenColumns, kDenseShade);
  for (int row = 1; row <= kShadedRows; ++row) WriteAt(row, 1, shade);

  platform::SetColours(kTitleFore, kDefaultBack);
  for (const TitleLine& line : kTitleLines) WriteTitleLine(line);
  int row = kNoticeFirstRow;
  for (std::string_view notice : kTrademarkNotice) WriteTitleLine({row++, kCentred, notice});
}

}  // namespace kinreach::driver
