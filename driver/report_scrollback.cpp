#include "driver/report_scrollback.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/screen.h"
#include "ui/key_wait.h"
#include "ui/moussubs.h"

namespace kinreach::driver {
namespace {

constexpr int kPageRows = platform::kScreenRows - 1;  // the bottom row keeps the prompt
// The rows one step of the mouse wheel scrolls.
constexpr int kWheelRows = 3;
constexpr std::string_view kScrollHint = "PgUp/PgDn/Home/End: scroll the report";
// When the report outgrew what the page keeps of it.
constexpr std::string_view kCutScrollHint = "The first rows are gone; PgUp/PgDn/Home/End: scroll the rest";

// Where the prompt left the cursor, and its colours: put back after each
// drawing of the window, so that the prompt reads as it did.
struct PromptPlace {
  int row = platform::CursorRow();
  int column = platform::CursorColumn();
  int fore = platform::CurrentForeground();
  int back = platform::CurrentBackground();

  void Restore() const {
    platform::SetColours(fore, back);
    platform::PlaceCursor(row, column);
  }
};

// The report's rows on one page, top to bottom: those that scrolled off the
// top, then the page's own rows above the prompt.
class ReportRows {
 public:
  explicit ReportRows(int page) : page_(page), scrolledOff_(platform::ScrolledOffRows(page)) {
    for (int row = 1; row <= kPageRows; ++row) {
      platform::Row& kept = onPage_.emplace_back();
      for (int column = 1; column <= platform::kScreenColumns; ++column) {
        kept[static_cast<std::size_t>(column - 1)] = platform::CellAt(page, row, column);
      }
    }
  }

  int Count() const { return scrolledOff_ + kPageRows; }

  const platform::Row& At(int index) const {
    if (index < scrolledOff_) return platform::ScrolledOffRow(page_, index);
    return onPage_[static_cast<std::size_t>(index - scrolledOff_)];
  }

 private:
  int page_;
  int scrolledOff_;
  std::vector<platform::Row> onPage_;
};

void SetColoursOf(std::uint8_t attribute) {
  platform::SetColours(platform::AttributeForeground(attribute) + (platform::AttributeBlinks(attribute) ? 16 : 0),
                       platform::AttributeBackground(attribute));
}

// Writes one kept row onto a screen row, a run of cells of one colour at a
// time.
void DrawRow(int screenRow, const platform::Row& cells) {
  std::size_t start = 0;
  while (start < cells.size()) {
    const std::uint8_t attribute = cells[start].attribute;
    std::string run;
    std::size_t end = start;
    for (; end < cells.size() && cells[end].attribute == attribute; ++end) {
      run.push_back(static_cast<char>(cells[end].character));
    }
    platform::PlaceCursor(screenRow, static_cast<int>(start) + 1);
    SetColoursOf(attribute);
    platform::WriteText(run);
    start = end;
  }
}

// The report's rows from `top` on the rows of the window; in a terminal
// window one row short of the screen, the row above the prompt is left
// blank, for that window to leave out.
void ShowWindow(const ReportRows& rows, int top, int windowRows, const PromptPlace& prompt) {
  for (int row = 1; row <= windowRows; ++row) DrawRow(row, rows.At(top + row - 1));
  platform::SetColours(prompt.fore, prompt.back);
  for (int row = windowRows + 1; row <= kPageRows; ++row) {
    platform::PlaceCursor(row, 1);
    platform::WriteText(std::string(platform::kScreenColumns, ' '));
  }
  prompt.Restore();
}

// The hint ends in column 79.
void ShowHint(const PromptPlace& prompt, bool rowsDropped) {
  const std::string_view hint = rowsDropped ? kCutScrollHint : kScrollHint;
  platform::PlaceCursor(prompt.row, platform::kScreenColumns - static_cast<int>(hint.size()));
  platform::WriteText(hint);
  prompt.Restore();
}

// The window's new top after a scroll key, kept between the report's first
// row and its last; nothing for any other key.
std::optional<int> ScrolledTop(platform::KeyCode key, int top, int lastTop, int windowRows) {
  int wanted = top;
  switch (key) {
    case platform::kKeyUp: wanted = top - 1; break;
    case platform::kKeyDown: wanted = top + 1; break;
    case platform::kKeyPgUp: wanted = top - windowRows; break;
    case platform::kKeyPgDn: wanted = top + windowRows; break;
    case platform::kKeyHome: wanted = 0; break;
    case platform::kKeyEnd: wanted = lastTop; break;
    default: return std::nullopt;
  }
  return std::clamp(wanted, 0, lastTop);
}

// The wheel's step since the last look: -1 up, 1 down, 0 none.
int WheelStep() {
  std::int16_t horizontal = 0, vertical = 0;
  ui::MouseMotion(horizontal, vertical);
  return (vertical > 0) - (vertical < 0);
}

// The key that ends the wait; scroll keys and the wheel move the window
// meanwhile.
platform::KeyCode ScrollUntilOtherKey(const ReportRows& rows, const PromptPlace& prompt) {
  const int windowRows = platform::RowsInView() - 1;
  const int lastTop = rows.Count() - windowRows;
  int top = lastTop;
  while (true) {
    int next = std::clamp(top + WheelStep() * kWheelRows, 0, lastTop);
    const platform::KeyCode key = platform::TakeKey();
    if (key != platform::kNoKey) {
      const std::optional<int> scrolled = ScrolledTop(key, next, lastTop, windowRows);
      if (!scrolled) return key;
      next = *scrolled;
    }
    if (next != top) ShowWindow(rows, next, windowRows, prompt);
    top = next;
  }
}

}  // namespace

platform::KeyCode WaitKeyOverReport() {
  const int page = platform::WritePage();
  if (platform::ScrolledOffRows(page) == 0) return ui::WaitKeyCode();
  const ReportRows rows(page);
  const PromptPlace prompt;
  ShowHint(prompt, platform::ScrolledOffRowsDropped(page));
  // The terminal reports the mouse, for its wheel, only while this waits.
  platform::SetMouseReporting(true);
  const platform::KeyCode key = ScrollUntilOtherKey(rows, prompt);
  platform::SetMouseReporting(false);
  return key;
}

}  // namespace kinreach::driver
