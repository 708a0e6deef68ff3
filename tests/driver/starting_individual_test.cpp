// The starting individual: the RIN question and its range, the form with
// the confirmation line, the refusals, the search without a match, and the
// help screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/driver/dialogue_fixture.h"
#include "tests/support/pedigrees.h"

namespace kinreach::driver::test {
namespace {

using platform::MakeAttribute;
using platform::MemoryBackend;

// The colours of messages and of the rest of the dialogue. ExpectMessage() looks for the change
// from the first to the second right after a message's last character.
const std::uint8_t kMessage = MakeAttribute(14, 4);
const std::uint8_t kNormal = MakeAttribute(7, 1);

// Checks that `row` holds `text` from column 1, in the message colours, and
// nothing else: blanks in the normal colours to the end of the row.
void ExpectMessage(int row, std::string_view text) {
  // Comparing the full row catches the tail of a longer text that stood there before.
  EXPECT_EQ(MemoryBackend::ShownRow(row), Padded(text, 80));
  EXPECT_EQ(ShownAttribute(row, 1), kMessage);
  // For "No match found.  Hit <Enter>", 28 characters long, column 28 must have the message
  // colours and column 29 the normal ones. The text must therefore be neither empty nor longer
  // than 79 characters, or the columns looked at would lie outside the row.
  EXPECT_EQ(ShownAttribute(row, static_cast<int>(text.size())), kMessage);
  EXPECT_EQ(ShownAttribute(row, static_cast<int>(text.size()) + 1), kNormal);
  EXPECT_EQ(ShownAttribute(row, 80), kNormal);
}

class RinRangeTest : public DialogueTest, public ::testing::WithParamInterface<std::string> {};

// An entry out of range ends the question: the refusal names the range and any key leads back to
// the menu. An entry that is no number is treated differently and asked again, as
// EntryThatIsNoNumberIsAskedAgain shows.
TEST_P(RinRangeTest, OutOfRangeIsRefusedWithTheRange) {
  WriteFamily();
  StartOnDriveA();
  Choose('1');
  TypeLine(GetParam());
  screen.Call([] {
    ExpectMessage(18, "RINs must be between 1 and 12 .  Hit <Enter>");
    EXPECT_EQ(platform::ShownPage(), 1);
  });
  screen.Key(platform::kKeyF1);  // any key goes on
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

// 0 and 13 lie just outside the range of 1 to 12. The entries of eleven digits do not fit in 32
// bits and must still count as numbers out of range, neither wrapping round into the range nor
// being asked again. Blanks alone get the same refusal.
INSTANTIATE_TEST_SUITE_P(Entries, RinRangeTest,
                         ::testing::Values("0", "-1", "13", "", "   ", "99999999999", "-99999999999"));

struct AcceptedRin {
  std::string typed;
  // Shows the number as it was read, not as it was typed: " +5 " is confirmed as "RIN = 5".
  std::string confirmation;
};

class AcceptedRinTest : public DialogueTest, public ::testing::WithParamInterface<AcceptedRin> {};

// Follows an accepted number from the question to the form, then checks that only a real answer
// moves the dialogue on. Answering 'n' drops the individual and brings the menu back, so none of
// these cases reaches the checks made after a yes.
TEST_P(AcceptedRinTest, IndividualIsShownOnTheFormForConfirmation) {
  WriteFamily();
  StartOnDriveA();
  Choose('1');
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownText(20, 1, 11), "Which RIN? ");
    EXPECT_EQ(ShownAttribute(20, 1), kNormal);
    EXPECT_EQ(platform::CursorRow(), 20);
    // "Which RIN? " is 11 characters long with its blank, so the entry starts in column 12.
    EXPECT_EQ(platform::CursorColumn(), 12);
  });
  TypeLine(GetParam().typed);
  screen.Call([] {
    EXPECT_EQ(platform::ShownPage(), 1);
    // The heading follows 30 blanks and so starts in column 31, the cell whose colours are checked
    // below.
    EXPECT_EQ(MemoryBackend::ShownRow(1), Padded(std::string(30, ' ') + "Individual Search", 80));
    // The lines across the form are 79 characters wide and leave column 80 blank, hence the
    // padding.
    EXPECT_EQ(MemoryBackend::ShownRow(2), Padded(std::string(79, '='), 80));
    EXPECT_EQ(MemoryBackend::ShownRow(21), Padded(std::string(79, '='), 80));
    // One line stands above each of the four dated blocks, whose labels are on rows 6, 10, 14 and
    // 18.
    for (int row : {5, 9, 13, 17}) EXPECT_EQ(MemoryBackend::ShownRow(row), Padded(std::string(79, '-'), 80));
    EXPECT_EQ(ShownAttribute(1, 31), kNormal);
  });
  screen.Call([this] { ExpectMessage(23, GetParam().confirmation); });
  // Extended keys and other characters are no answer.
  screen.Keys({platform::kKeyUp, platform::kKeyF1, platform::kKeyLeft, 'x', platform::kKeyEnter});
  screen.Call([this] {
    EXPECT_EQ(platform::ShownPage(), 1);
    // After the stray keys the question must still stand on the form, Enter included: it does not
    // count as a yes or a no.
    EXPECT_EQ(MemoryBackend::ShownText(23, 1, GetParam().confirmation.size()), GetParam().confirmation);
  });
  screen.Key('n');
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

INSTANTIATE_TEST_SUITE_P(Rins, AcceptedRinTest,
                         ::testing::Values(AcceptedRin{"1", "RIN = 1  Is this the individual? (Y/N)"},
                                           AcceptedRin{"12", "RIN = 12  Is this the individual? (Y/N)"},
                                           AcceptedRin{" +5 ", "RIN = 5  Is this the individual? (Y/N)"}));

// The individual is only a means of getting the form on the screen; the test looks at the labels,
// not at the values beside them.
TEST_F(DialogueTest, FormShowsEveryLabelInPlace) {
  WriteFamily();
  StartOnDriveA();
  Choose('1');
  TypeLine("5");
  screen.Call([] {
    struct Label {
      int row, column;
      std::string_view text;
    };
    const Label labels[] = {
        {3, 1, "Surname:"},      {3, 28, "Given1:"},      {3, 54, "Sex:"},    {4, 1, "Given2:"},
        {4, 28, "Given3:"},      {4, 54, "Title:"},       {6, 1, "Birth date:"},
        {10, 1, "Christening date:"}, {14, 1, "Death date:"}, {18, 1, "Burial date:"},
    };
    for (const Label& label : labels) {
      // One character more than the label is read, so a value or another label running into it is
      // noticed.
      EXPECT_EQ(MemoryBackend::ShownText(label.row, label.column, label.text.size() + 1),
                std::string(label.text) + " ")
          << "row " << label.row;
    }
    // Each block has two rows of places, an odd one and an even one. Row 7 gives "Place1: " in
    // column 1 and "Place2: " in column 36, and row 8 gives "Place3: " and "Place4: " in the same
    // columns.
    for (int row : {7, 8, 11, 12, 15, 16, 19, 20}) {
      EXPECT_EQ(MemoryBackend::ShownText(row, 1, 8), "Place" + std::to_string(row % 2 ? 1 : 3) + ": ");
      EXPECT_EQ(MemoryBackend::ShownText(row, 36, 8), "Place" + std::to_string(row % 2 ? 2 : 4) + ": ");
    }
  });
  screen.Key('n');
  LeaveProgram();
  Run();
}

// A bad entry is wiped, beeps once and leaves the cursor at the start of the entry, without a
// message and without going back to the menu.
TEST_F(DialogueTest, EntryThatIsNoNumberIsAskedAgain) {
  WriteFamily();
  StartOnDriveA();
  Choose('1');
  TypeLine("abc");
  screen.Call([this] {
    EXPECT_EQ(MemoryBackend::ShownRow(20), Padded("Which RIN? ", 80));
    EXPECT_EQ(platform::CursorColumn(), 12);
    EXPECT_EQ(screen.Beeps(), 1);
  });
  TypeLine("1 2");
  TypeLine("-");
  TypeLine("7");
  screen.Call([this] {
    // The count runs on from the start: "abc", "1 2" and "-" make three beeps, and the accepted 7
    // adds none.
    EXPECT_EQ(screen.Beeps(), 3);
    ExpectMessage(23, "RIN = 7  Is this the individual? (Y/N)");
  });
  // A capital letter answers the question too; the other tests use a small one.
  screen.Key('N');
  LeaveProgram();
  Run();
}

struct Refusal {
  std::string rin;
  // The whole message with its closing prompt, unlike a range refusal, which is the same for each
  // entry.
  std::string message;
};

class RefusalTest : public DialogueTest, public ::testing::WithParamInterface<Refusal> {};

// These individuals have a RIN within the range, so they pass the question and are confirmed with
// 'y'. They are turned down only after that, on the confirmation's own row, before the output menu
// can appear.
TEST_P(RefusalTest, UnusableStartingIndividualIsRefused) {
  WriteFamily();
  StartOnDriveA();
  KnowRin(GetParam().rin, 'y');
  screen.Call([this] {
    EXPECT_EQ(platform::ShownPage(), 1);  // no output-destination menu
    ExpectMessage(23, GetParam().message);
    // The confirmation line is blanked for 60 columns in the normal colours.
    EXPECT_EQ(MemoryBackend::ShownText(23, 1, 61), Padded(GetParam().message, 61));
  });
  Enter();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

// RIN 4 is a deleted record, while 6 and 2 are individuals without parents, for whom there would
// be no ancestors to count.
INSTANTIATE_TEST_SUITE_P(Individuals, RefusalTest,
                         ::testing::Values(Refusal{"4", "Individual record is deleted.  Hit <Enter>"},
                                           Refusal{"6", "Individual has no parents.  Hit <Enter>"},
                                           Refusal{"2", "Individual has no parents.  Hit <Enter>"}));

// Forty generations of the same two individuals: the list files would hold
// 13 TB, more than any test machine's disk has free.
TEST_F(DialogueTest, ACountWhoseListFilesWouldNotFitIsRefusedAtOnce) {
  const dbwriter::DatabaseSpec db = test_support::DoublingPedigree(41);
  std::string error;
  // Stops the test if the database could not be written, since the script would then run against a
  // missing one.
  ASSERT_TRUE(dbwriter::WriteDatabase(db, folder.Path().string(), error)) << error;
  StartOnDriveA();
  KnowRin("1", 'y');
  screen.Call([this] {
    EXPECT_EQ(platform::ShownPage(), 1);  // no output-destination menu
    // The free space differs from machine to machine, so only the words before and after it are
    // compared. Searching with rfind from position 0 can match at the start of the row alone,
    // which makes it a test for a prefix.
    const std::string row = MemoryBackend::ShownRow(23);
    EXPECT_EQ(row.rfind("This count needs 13 TB of list files; the disk has ", 0), 0u) << row;
    EXPECT_NE(row.find(" free.  Hit <Enter>"), std::string::npos) << row;
    // The refusal must come before any list file is begun, so the first one must not exist.
    EXPECT_EQ(folder.Names().count("KR01.LST"), 0u);
  });
  Enter();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

struct NoMatch {
  const char* what;
  // Receives the screen so that a case can add its own keys, and checks between them, to the
  // script.
  std::function<void(platform::MemoryBackend&)> search;  // from the empty form
};

class NoMatchTest : public DialogueTest, public ::testing::WithParamInterface<NoMatch> {};

TEST_P(NoMatchTest, SearchWithoutAMatchSaysSoOnAClearedRow) {
  WriteFamily();
  StartOnDriveA();
  Choose('2');
  // Called while the script is being built, between the choice of the search and the check of the
  // outcome. It must end with the keys that bring up the message.
  GetParam().search(screen);
  // The whole row is compared, so the remains of a longer question under this 28-character message
  // would fail the test.
  screen.Call([] { ExpectMessage(23, "No match found.  Hit <Enter>"); });
  Enter();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

INSTANTIATE_TEST_SUITE_P(
    Searches, NoMatchTest,
    ::testing::Values(
        // A name of the name file that is nobody's surname: no candidate at all.
        NoMatch{"NoCandidate",
                [](platform::MemoryBackend& screen) {
                  screen.Type("person1");
                  screen.Key(platform::kKeyF1);
                }},
        // The one candidate declined and the search continued past it: the
        // longer continue question stood on the row.
        NoMatch{"AfterTheLastCandidate",
                [](platform::MemoryBackend& screen) {
                  screen.Key(platform::kKeyEnter);  // to Given1
                  screen.Type("person5");
                  screen.Key(platform::kKeyF1);
                  screen.Call([] {
                    const std::string question = "RIN = 5  Is this the match? (Y/N)";
                    EXPECT_EQ(MemoryBackend::ShownText(23, 1, question.size()), question);
                  });
                  // The 'n' declines the match and the 'y' answers the question whether to go on.
                  screen.Keys({'n', 'y'});
                }}),
    [](const ::testing::TestParamInfo<NoMatch>& param) { return std::string(param.param.what); });

// Compares the complete screen, so a change to the wording or the line breaks of the help text has
// to be made here as well. The text fills rows 1 to 24, and row 25 stays blank.
TEST_F(DialogueTest, HelpScreenHasItsTextAndPrompt) {
  WriteFamily();
  StartOnDriveA();
  Choose('3');
  screen.Call([] {
    const std::string expected =
        "                                 Help Screen\n"
        "\n"
        "Kinreach for Personal Ancestral File (PAF) is a program\n"
        "that will count how many generations of ancestors, represented in\n"
        "a PAF database, an individual has.  Additionally, the number of\n"
        "ancestors in each generation will be displayed along with the\n"
        "percent of total ancestors for each generation they represent.\n"
        "\n"
        "Kinreach works only with PAF databases containing\n"
        "INDIV2.DAT, MARR2.DAT, NAME2.DAT.  Other files of PAF are not used\n"
        "by Kinreach; a GEDCOM file (.ged) is read into memory instead.\n"
        "\n"
        "To use Kinreach, you must know:\n"
        "       (1)  Where the PAF database is located (C:\\PAF\\DATA, B:, etc.)\n"
        "       (2)  The individual's Record Identification Number (RIN) or\n"
        "            information about the individual to search on just as\n"
        "            PAF does to locate individuals.\n"
        "\n"
        "Kinreach only reads and does not write to PAF files.\n"
        "\n"
        "Personal Ancestral File and PAF are trademarks of their owner.\n"
        "Kinreach is an independent program, not made or endorsed by that owner.\n"
        "Kinreach reads PAF databases and never changes them.\n"
        "                                Hit <Enter>\n";
    EXPECT_EQ(MemoryBackend::ShownScreen(), expected);
    EXPECT_EQ(MemoryBackend::ShownText(19, 53, 1), " ");  // the blank that ends line 19
    EXPECT_EQ(ShownAttribute(1, 1), kNormal);
    // "Hit <Enter>" takes up the 11 columns from 33 to 43. Its two ends have the message colours,
    // and column 44 is back to normal.
    EXPECT_EQ(ShownAttribute(24, 33), kMessage);
    EXPECT_EQ(ShownAttribute(24, 43), kMessage);
    EXPECT_EQ(ShownAttribute(24, 44), kNormal);
  });
  Enter();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

}  // namespace
}  // namespace kinreach::driver::test
