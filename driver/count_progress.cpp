/*
 * Paints a one-row progress text at a limited rate and looks for Esc at the same moments. Go
 * compares the clock with the last showing; once the interval has passed, it has Show write the
 * text, then checks for a key. Show and Clear share the length last written and work on the
 * cursor's row, so the cursor must stay there between them.
 */
#include "driver/count_progress.h"

#include <algorithm>
#include <string>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/print_form.h"
#include "platform/screen.h"

namespace kinreach::driver {
namespace {

constexpr std::int64_t kShowEveryMs = 100;

// Where the text stands: the start of the row the cursor is on.
void WriteOverRow(const std::string& text) {
  const int row = platform::CursorRow();
  const int column = platform::CursorColumn();
  platform::PlaceCursor(row, 1);
  platform::WriteText(text);
  platform::PlaceCursor(row, column);
}

// floor(100 x done / of), at most 100: the share of a list file read.
unsigned WholePercent(const ancestry::SlotCount& done, const ancestry::SlotCount& of) {
  if (of.IsZero() || done >= of) return 100;
  const ancestry::SlotCount hundredfold = done * 100;
  // For 45 lines of 200, hundredfold is 4500: high falls to 50 and 25, low climbs to 12, 18 and
  // 21, then high is 23 and low 22, the result.
  unsigned low = 0, high = 100;  // of x low <= hundredfold < of x high
  while (high - low > 1) {
    const unsigned middle = (low + high) / 2;
    (of * middle <= hundredfold ? low : high) = middle;
  }
  return low;
}

}  // namespace

CountProgress::CountProgress(const ancestry::CountPlan& plan) : plan_(plan), shownAtMs_(platform::Milliseconds()) {}

bool CountProgress::Go(int listNumber, std::uint64_t linesRead) {
  if (!plan_.showsProgress) return true;
  const std::int64_t now = platform::Milliseconds();
  if (now - shownAtMs_ < kShowEveryMs) return true;
  shownAtMs_ = now;
  Show(listNumber, linesRead);
  return platform::TakeKeyAtOnce() != platform::kKeyEsc;
}

void CountProgress::Show(int listNumber, std::uint64_t linesRead) {
  // List file n - 1 has index n - 2; a number below 2 wraps to a huge index and takes the zero
  // total.
  const auto previous = static_cast<std::size_t>(listNumber - 2);
  const ancestry::SlotCount of = previous < plan_.listLines.size() ? plan_.listLines[previous] : 0;
  const unsigned percent = WholePercent(linesRead, of);
  std::string text = "Counting generation #" + platform::PrintForm(listNumber + 1) + "...  " +
                     std::to_string(percent) + " %";
  const std::size_t length = text.size();
  // Blanks cover the tail of a longer earlier text.
  text.resize(std::max(length, shownLength_), ' ');
  shownLength_ = length;
  WriteOverRow(text);
  platform::Refresh();
}

void CountProgress::Clear() {
  if (shownLength_ == 0) return;
  WriteOverRow(std::string(shownLength_, ' '));
  shownLength_ = 0;
}

}  // namespace kinreach::driver
