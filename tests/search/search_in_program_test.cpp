// The search as the program's "Do not know RIN" road: an accepted match goes
// on to the output destination and its report, a stopped search back to the
// menu.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/driver/dialogue_fixture.h"

namespace kinreach::driver::test {
namespace {

using platform::MemoryBackend;

class SearchInProgramTest : public DialogueTest {
 protected:
  // "Do not know RIN", Given1 typed, F1.
  void SearchForGiven1(std::string_view given1) {
    Choose('2');
    screen.Key(platform::kKeyTab);
    screen.Type(given1);
    screen.Key(platform::kKeyF1);
  }
};

TEST_F(SearchInProgramTest, AcceptedMatchGoesOnToTheOutputDestination) {
  WriteFamily();
  StartOnDriveA();
  SearchForGiven1("person5");
  screen.Key('y');
  AtMenu([] {
    ExpectMenuShown(kOutputMenu);
    EXPECT_EQ(MemoryBackend::ShownText(3, 36, 8), "Person5 ");
    EXPECT_EQ(MemoryBackend::ShownText(23, 1, 33), "RIN = 5  Is this the match? (Y/N)");
  });
  Choose('1');
  // The report on the screen is for the individual accepted.
  screen.Call([] { EXPECT_NE(MemoryBackend::ShownRow(1).find("RIN: 5"), std::string::npos); });
  Enter();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

TEST_F(SearchInProgramTest, StoppedOrQuitSearchReturnsToTheMenuWithoutAMessage) {
  WriteFamily();
  StartOnDriveA();
  SearchForGiven1("person5");
  screen.Keys({'n', 'n'});
  ExpectStartMenuOverBaseScreen();
  Choose('2');
  screen.Keys({platform::kKeyF2, 'y'});
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

}  // namespace
}  // namespace kinreach::driver::test
