// The dialogue in a terminal window of 24 rows, one short of the screen:
// each screen shows all it holds, less one blank row, and the rows of the
// messages, the prompts and the search form's key line stay in view.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/driver/dialogue_fixture.h"

namespace kinreach::driver::test {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (!text.empty() && text.back() == '\n') lines.emplace_back();
  return lines;
}

class ShortWindowTest : public DialogueTest {
 protected:
  ShortWindowTest() { screen.SetWindowRows(platform::kScreenRows - 1); }

  // At this point of the script: the window shows the screen's rows but one
  // blank row, and `lastLine` on its bottom row when it is given.
  void ExpectWholeScreenBut1BlankRow(std::string_view lastLine = {}) {
    screen.Idle();
    screen.Call([this, lastLine] {
      const std::vector<std::string> shown = LinesOf(platform::MemoryBackend::ShownScreen());
      const std::vector<std::string> window = LinesOf(screen.WindowScreen());
      ASSERT_EQ(window.size(), 24u);
      bool found = false;
      for (std::size_t blank = 0; blank < shown.size() && !found; ++blank) {
        std::vector<std::string> rest = shown;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(blank));
        found = shown[blank].empty() && rest == window;
      }
      EXPECT_TRUE(found) << "the window shows\n"
                         << screen.WindowScreen() << "\nof\n"
                         << platform::MemoryBackend::ShownScreen();
      if (!lastLine.empty()) {
        EXPECT_EQ(window.back().substr(0, lastLine.size()), lastLine);
      }
    });
  }
};

TEST_F(ShortWindowTest, EveryScreenOfTheDialogueShowsAllItHolds) {
  WriteFamily();
  ExpectWholeScreenBut1BlankRow();  // the title screen under the location menu
  StartOnDriveA();
  ExpectWholeScreenBut1BlankRow();
  Choose('3');
  ExpectWholeScreenBut1BlankRow();  // the help screen and its prompt
  Enter();
  Choose('2');
  ExpectWholeScreenBut1BlankRow("F1 - Search   F2 - Quit");
  screen.Key(platform::kKeyF2);
  ExpectWholeScreenBut1BlankRow("F1 - Search   F2 - Quit");  // "Are you sure? (Y/N)" on row 23
  screen.Key('y');
  Choose('1');
  ExpectWholeScreenBut1BlankRow();  // "Which RIN?" and the row typed on
  TypeLine("1");
  ExpectWholeScreenBut1BlankRow();  // the individual and the question
  screen.Key('y');
  ExpectWholeScreenBut1BlankRow();  // the output menu over the individual
  Choose('1');
  ExpectWholeScreenBut1BlankRow();  // the report and its final prompt
  Enter();
  LeaveProgram();
  Run();
}

}  // namespace
}  // namespace kinreach::driver::test
