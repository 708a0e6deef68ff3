// Start-up and the end of the program: the title screen under the
// database-location menu, each way of naming the database directory, and
// leaving from the starting-individual menu.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "driver/database_location.h"
#include "tests/driver/dialogue_fixture.h"

namespace kinreach::driver::test {
namespace {

using platform::MakeAttribute;
using platform::MemoryBackend;

// The code 178 lies above 127, so it needs the cast where char is signed. The checks below compare
// it with characters read back from the screen, which are plain char too.
constexpr char kDenseShade = static_cast<char>(178);

// The calls before Run() only queue a script of keys and checks, and Run() then plays it against
// the program. Each lambda therefore sees the screen as it stands at its place in the script. The
// way out of the program has to be queued as well, which is why StartOnDriveA() and LeaveProgram()
// follow the checks.
TEST_F(DialogueTest, TitleScreenStandsUnderTheLocationMenu) {
  WriteFamily();
  AtMenu([] {
    ExpectMenuShown(kLocationMenu);
    // Shade on rows 1 to 24 wherever no text or window covers it; row 25 blank.
    for (int row : {1, 5, 9, 17, 19, 23, 24}) {
      // The sampled rows are compared over all 80 columns, so they have to be rows that neither
      // the menu nor a text touches. A text added to the title screen on one of them means taking
      // that row out of the list.
      EXPECT_EQ(MemoryBackend::ShownRow(row), std::string(80, kDenseShade)) << "row " << row;
    }
    EXPECT_EQ(MemoryBackend::ShownRow(25), std::string(80, ' '));
    EXPECT_EQ(ShownAttribute(1, 1), MakeAttribute(7, 0));
    EXPECT_EQ(ShownAttribute(24, 80), MakeAttribute(7, 0));

    struct Text {
      // Rows and columns count from 1, so the top left cell is (1, 1) and the last cell of a row
      // is in column 80.
      int row, column;
      std::string_view text;
    };
    const Text texts[] = {
        {6, 34, " * Kinreach * "},
        {7, 31, " *     for     * "},
        {8, 25, " Personal Ancestral File (tm) "},
        {20, 10, "Personal Ancestral File and PAF are trademarks of their owner."},
        {21, 5, "Kinreach is an independent program, not made or endorsed by that owner."},
        {22, 15, "Kinreach reads PAF databases and never changes them."},
    };
    // Each text must be bounded by shade on both sides, which proves that it starts and ends where
    // the table says. The first one starts in column 34 and is 14 characters long, so columns 33
    // and 48 must hold shade. A new entry must leave a free column on either side of it.
    for (const Text& t : texts) {
      EXPECT_EQ(MemoryBackend::ShownText(t.row, t.column, t.text.size()), t.text) << "row " << t.row;
      EXPECT_EQ(ShownAttribute(t.row, t.column), MakeAttribute(14, 0)) << "row " << t.row;
      EXPECT_EQ(MemoryBackend::ShownText(t.row, t.column - 1, 1)[0], kDenseShade) << "row " << t.row;
      const int after = t.column + static_cast<int>(t.text.size());
      EXPECT_EQ(MemoryBackend::ShownText(t.row, after, 1)[0], kDenseShade) << "row " << t.row;
    }
  });
  StartOnDriveA();
  LeaveProgram();
  Run();
}

// A location that does not hold the database is refused on row 23, named as
// the user gave it, and the menu comes back over a clean title screen; the
// database is found at the second try.
struct LocationCase {
  // This also becomes the end of the test's name, so it must be unique in the list and made of
  // letters and digits.
  const char* what;
  platform::KeyCode choice;
  std::optional<std::string> typed;  // at the location prompt, in UTF-8
  // Holds the message without its closing "  Hit <Enter>", which the test adds, and in the
  // screen's own character codes rather than UTF-8.
  std::string refusal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocationCase. Failures then name the case instead of dumping the bytes of the struct.
void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.what; }

class LocationTest : public DialogueTest, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(LocationTest, MissingDatabaseIsRefusedAndTheMenuShownAgain) {
  const LocationCase& c = GetParam();
  // The folders set up the different failures: "half" has two of the three database files and
  // lacks NAME2.DAT, while in "odd" the name INDIV2.DAT belongs to a folder, so it exists but
  // cannot be opened as a file. Only "family" is complete, for the second try.
  folder.MakeFolder("PAF/DATA");
  folder.MakeFolder("half");
  folder.Write("half/INDIV2.DAT", std::string(21, ' '));
  folder.Write("half/MARR2.DAT", "");
  folder.MakeFolder("odd/INDIV2.DAT");
  WriteFamily("family");
  std::string titleRow23;
  // Row 23 is noted before the refusal overwrites it, so that the later check can compare with
  // what really stood there. The string is captured by reference and must live until Run() has
  // returned.
  screen.Call([&titleRow23] { titleRow23 = MemoryBackend::ShownRow(23); });
  screen.Key(c.choice);
  // The choices for a fixed place carry no text and are judged at once. The others have to answer
  // the location prompt first, and that goes for Esc as well as for '4'.
  if (c.typed) {
    screen.TypeUtf8(*c.typed);
    Enter();
  }
  screen.Call([&c] {
    EXPECT_EQ(MemoryBackend::ShownRow(23), Padded(c.refusal + "  Hit <Enter>", 80));
    EXPECT_EQ(ShownAttribute(23, 1), MakeAttribute(14, 4));
    // A digit key gives its menu number by subtraction, so '4' gives 4. Esc is no digit and needs
    // its own value, 1.
    ExpectMenuShown(kLocationMenu, c.choice == platform::kKeyEsc ? 1 : c.choice - '0');
  });
  screen.Key(platform::kKeyF1);  // any key goes on
  AtMenu([&titleRow23] {
    ExpectMenuShown(kLocationMenu);
    // The message must leave no trace: row 23 is the same as before it, and the location prompt is
    // gone from row 18.
    EXPECT_EQ(MemoryBackend::ShownRow(23), titleRow23);
    EXPECT_EQ(MemoryBackend::ShownRow(18).find("Location of PAF database"), std::string::npos);
  });
  Choose('4');
  TypeLine("family");
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

// In the Linux case the two bytes C3 98 and the three bytes E6 97 A5 each become a single FE, and
// the typed backslash becomes "/". In the last case the 73 characters of the name would make a row
// of 106. Cut to the mark 11 and the last 46 characters, the message comes to 19 + 47 + 1 + 13 =
// 80 columns, exactly the row.
INSTANTIATE_TEST_SUITE_P(
    Choices, LocationTest,
    ::testing::Values(
        LocationCase{"A", '1', std::nullopt, "There is no INDIV2.DAT in A:."},
        LocationCase{"B", '2', std::nullopt, "There is no INDIV2.DAT in B:."},
        LocationCase{"PafData", '3', std::nullopt,
                     "There is no INDIV2.DAT in C:\\PAF\\DATA."},
        LocationCase{"OtherNoFolder", '4', "C:\\FAMILY\\TREE", "There is no folder C:\\FAMILY\\TREE."},
        LocationCase{"OtherWithBackslash", '4', "D:\\TREE\\", "There is no folder D:\\TREE\\."},
        // A Linux path: its letters as the screen can show them, its folders
        // parted by "/".
        LocationCase{"LinuxPathInAnyLanguage", '4', "/kinreach-none/\xC3\x98vre\\\xE6\x97\xA5",
                     "There is no folder /kinreach-none/\xFEvre/\xFE."},
        LocationCase{"OtherLacksAFile", '4', "half", "There is no NAME2.DAT in half."},
        LocationCase{"OtherFileNotRegular", '4', "odd", "Cannot open odd\\INDIV2.DAT: Is a directory."},
        LocationCase{"OtherEmpty", '4', "", "There is no INDIV2.DAT in \\."},
        LocationCase{"EscThenEmpty", platform::kKeyEsc, "", "There is no INDIV2.DAT in \\."},
        LocationCase{"LongNameShortenedAtItsStart", '4',
                     "a-folder-of-the-family-with-a-name-far-too-long-to-stand-whole-on-its-row",
                     "There is no folder \x11" "-a-name-far-too-long-to-stand-whole-on-its-row."}),
    [](const ::testing::TestParamInfo<LocationCase>& param) { return std::string(param.param.what); });

// A message naming a database file under a typed Linux folder parts its
// folders by "/", however the folder was typed.
TEST_F(DialogueTest, AFileUnderALinuxFolderIsNamedWithSlashes) {
  // Makes "~" stand for the test's folder; the final 1 replaces a HOME that is already set. The
  // refusal must still show "~" as typed, not the folder it leads to.
  setenv("HOME", folder.Path().c_str(), 1);
  folder.MakeFolder("tree/odd/INDIV2.DAT");
  WriteFamily("family");
  Choose('4');
  TypeLine("~/tree\\odd");
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownRow(23),
              Padded("Cannot open ~/tree/odd/INDIV2.DAT: Is a directory.  Hit <Enter>", 80));
  });
  screen.Key(platform::kKeyEnter);
  Choose('4');
  TypeLine("family");
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

// Being asked for a RIN and told the range up to 12 shows that the family in PAF/DATA was opened.
TEST_F(DialogueTest, PafDataIsTheFolderBelowTheStartFolder) {
  WriteFamily("PAF/DATA");
  Choose('3');
  Choose('1');
  TypeLine("0");
  screen.Call([] { EXPECT_EQ(MemoryBackend::ShownText(18, 1, 44), "RINs must be between 1 and 12 .  Hit <Enter>"); });
  Enter();
  LeaveProgram();
  Run();
}

// The folder is written as FAMILY and typed as "family", so the test also covers finding a folder
// whatever the case of its letters.
TEST_F(DialogueTest, OtherAsksForTheLocationUnderTheMenu) {
  WriteFamily("FAMILY");
  Choose('4');
  screen.Call([] {
    ExpectMenuShown(kLocationMenu, 4);
    EXPECT_EQ(MemoryBackend::ShownText(18, 25, 26), "Location of PAF database: ");
    EXPECT_EQ(platform::CursorRow(), 18);
    // The prompt starts in column 25 and is 26 characters long with its final blank, so typing
    // begins in column 51.
    EXPECT_EQ(platform::CursorColumn(), 51);
  });
  // Type() leaves the entry open, so the typed text can be checked before Enter() sends it. Its
  // six letters fill columns 51 to 56, and the last of them is checked for colour.
  screen.Type("family");
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownText(18, 51, 6), "family");
    EXPECT_EQ(ShownAttribute(18, 25), MakeAttribute(7, 0));
    EXPECT_EQ(ShownAttribute(18, 56), MakeAttribute(7, 0));
  });
  Enter();
  Choose('1');
  TypeLine("13");
  screen.Call([] { EXPECT_EQ(MemoryBackend::ShownText(18, 1, 44), "RINs must be between 1 and 12 .  Hit <Enter>"); });
  Enter();
  LeaveProgram();
  Run();
}

TEST_F(DialogueTest, AFolderFromTheCommandLineLeavesOutTheLocationMenu) {
  WriteFamily("Family DB");
  ExpectStartMenuOverBaseScreen();  // the first menu is the starting-individual menu
  Choose('1');
  TypeLine("13");
  screen.Call([] { EXPECT_EQ(MemoryBackend::ShownText(18, 1, 44), "RINs must be between 1 and 12 .  Hit <Enter>"); });
  Enter();
  LeaveProgram();
  // The directory is handed over directly instead of being chosen in a menu, again in other letter
  // case than the folder on disk. The test then checks itself that the script was used up, as
  // events left over would mean that the program ended too early.
  RunKinreach(DirectoryFromLocation(folder.Path().string() + "/family db"));
  EXPECT_TRUE(screen.ScriptDone()) << screen.EventsLeft() << " events left";
}

class EndTest : public DialogueTest, public ::testing::WithParamInterface<platform::KeyCode> {};

TEST_P(EndTest, ReturnToSystemOrEscEndsWithAClearedScreen) {
  WriteFamily();
  StartOnDriveA();
  ExpectStartMenuOverBaseScreen();
  // This key is itself the way out, so no LeaveProgram() follows.
  screen.Key(GetParam());
  Run();
  // Blank rows come back as empty lines, so 25 of them are parted by 24 line ends. Since blanks
  // say nothing of colour, the last cell's attribute is checked too.
  EXPECT_EQ(MemoryBackend::ShownScreen(), std::string(24, '\n'));
  EXPECT_EQ(ShownAttribute(25, 80), MakeAttribute(7, 1));
}

INSTANTIATE_TEST_SUITE_P(Keys, EndTest, ::testing::Values(platform::KeyCode{'4'}, platform::kKeyEsc));

}  // namespace
}  // namespace kinreach::driver::test
