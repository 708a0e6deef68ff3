// A small database in a fresh start folder, and the memory backend to drive
// the whole dialogue with: twelve individuals, RIN 4 deleted though it has
// parents, RINs 2 and 6 without parents.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "dbwriter/database_writer.h"
#include "driver/driver.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::driver::test {

inline constexpr paf::Rin kHighestRin = 12;
inline constexpr paf::Rin kDeletedRin = 4;
inline constexpr paf::Rin kParentlessRin = 6;

// Where a menu stands and what it says.
struct MenuLook {
  int row;
  int column;
  std::string_view title;
  std::array<std::string_view, 4> lines;
};

inline constexpr MenuLook kLocationMenu = {
    11, 20, " Where is the PAF database located? ", {"1.  A:", "2.  B:", "3.  C:\\PAF\\DATA", "4.  Other"}};
inline constexpr MenuLook kStartMenu = {
    10, 24, "Identify Starting Individual", {"1.  Know RIN", "2.  Do not know RIN", "3.  Help screen", "4.  Return to System"}};
inline constexpr MenuLook kOutputMenu = {
    10,
    20,
    " What is the location of the output?",
    {"1.  Screen only", "2.  Printer and Screen", "3.  File and Screen", "4.  Cancel"}};

inline dbwriter::DatabaseSpec Family() {
  dbwriter::DatabaseSpec db;
  for (paf::Rin rin = 1; rin <= kHighestRin; ++rin) {
    dbwriter::IndividualSpec person;
    person.rin = rin;
    person.surname = "KIN";
    person.given1 = "Person" + std::to_string(rin);
    person.sex = rin == kDeletedRin ? 'D' : (rin % 2 ? 'M' : 'F');
    const bool parentless = rin == 2 || rin == 3 || rin == kParentlessRin;
    person.parentMarriage = parentless ? 0 : 1;
    db.individuals.push_back(person);
  }
  db.marriages = {{1, 2, 3}};
  return db;
}

inline std::string Padded(std::string_view text, std::size_t length) {
  std::string padded(text);
  padded.resize(length, ' ');
  return padded;
}

inline std::uint8_t ShownAttribute(int row, int column) {
  return platform::CellAt(platform::ShownPage(), row, column).attribute;
}

// Checks that `menu` is the window shown: double edge in yellow on grey,
// the title centred over the top edge, the lines padded to 35 characters
// (or the title's length), line `highlighted` in white on black.
inline void ExpectMenuShown(const MenuLook& menu, int highlighted = 1) {
  using platform::MakeAttribute;
  const int width = std::max<int>(35, static_cast<int>(menu.title.size()));
  const int titleColumn = (2 * menu.column + width + 4 - static_cast<int>(menu.title.size())) / 2;
  const platform::Cell corner = platform::CellAt(platform::ShownPage(), menu.row, menu.column);
  EXPECT_EQ(corner.character, 201);
  EXPECT_EQ(corner.attribute, MakeAttribute(14, 7));
  EXPECT_EQ(platform::CellAt(platform::ShownPage(), menu.row + 5, menu.column + width + 3).character, 188);
  EXPECT_EQ(platform::MemoryBackend::ShownText(menu.row, titleColumn, menu.title.size()), menu.title);
  EXPECT_EQ(ShownAttribute(menu.row, titleColumn), MakeAttribute(14, 7));
  for (int line = 1; line <= 4; ++line) {
    const int row = menu.row + line;
    EXPECT_EQ(platform::MemoryBackend::ShownText(row, menu.column + 2, static_cast<std::size_t>(width)),
              Padded(menu.lines[static_cast<std::size_t>(line - 1)], static_cast<std::size_t>(width)));
    EXPECT_EQ(ShownAttribute(row, menu.column + 2), line == highlighted ? MakeAttribute(15, 0) : MakeAttribute(0, 7));
  }
}

class DialogueTest : public ::testing::Test {
 protected:
  DialogueTest() { platform::SetStartFolder(folder.Path().string()); }

  void WriteFamily(const std::string& relativeFolder = "") {
    folder.MakeFolder(relativeFolder);
    std::string error;
    ASSERT_TRUE(dbwriter::WriteDatabase(Family(), folder / relativeFolder, error)) << error;
  }

  // The keys that name a line of a menu: its digit.
  void Choose(char line) { screen.Key(static_cast<platform::KeyCode>(line)); }
  void Enter() { screen.Key(platform::kKeyEnter); }
  void TypeLine(std::string_view text) {
    screen.Type(text);
    Enter();
  }
  // From the title screen to the starting-individual menu, database on A:.
  void StartOnDriveA() { Choose('1'); }
  // "Know RIN", the RIN typed, and the answer to "Is this the individual?".
  void KnowRin(std::string_view rin, char answer) {
    Choose('1');
    TypeLine(rin);
    screen.Key(static_cast<platform::KeyCode>(answer));
  }
  void LeaveProgram() { screen.Key(platform::kKeyEsc); }

  // Runs `check` at this point of the script, once a menu waiting here has
  // drawn its first highlight (the menu polls once before it does).
  void AtMenu(std::function<void()> check) {
    screen.Idle();
    screen.Call(std::move(check));
  }

  // Checks, at this point of the script, that the starting-individual menu
  // is up over the base screen and nothing else.
  void ExpectStartMenuOverBaseScreen() {
    AtMenu([] {
      EXPECT_EQ(platform::ShownPage(), 1);
      ExpectMenuShown(kStartMenu);
      for (int row = 1; row <= platform::kScreenRows; ++row) {
        EXPECT_EQ(platform::RowText(0, row), std::string(platform::kScreenColumns, ' ')) << "row " << row;
        EXPECT_EQ(platform::CellAt(0, row, 1).attribute, platform::MakeAttribute(7, 1));
      }
    });
  }

  // Runs the program to its end; the script must end it with Esc or "4".
  void Run() {
    RunKinreach();
    EXPECT_TRUE(screen.ScriptDone()) << screen.EventsLeft() << " events left";
  }

  test_support::ScratchFolder folder;
  platform::MemoryBackend screen;
};

}  // namespace kinreach::driver::test
