// Where the report goes: the output-destination menu, the report file's
// name, the question before an existing file is replaced, and what the
// windows look like after many passes.
#include <gtest/gtest.h>

#include <string>

#include "tests/driver/dialogue_fixture.h"

namespace kinreach::driver::test {
namespace {

using platform::MakeAttribute;
using platform::MemoryBackend;
using test_support::ReadBytes;

// RIN 5 is neither deleted nor parentless in the fixture's family. Its parents are RINs 2 and 3,
// who have no parents of their own, so the count finds two people in generation 2 and nobody
// beyond. The tests spell this out as "RIN: 5" and "Generation #  2 has      2"; another RIN here
// means changing those texts too.
constexpr paf::Rin kReportRin = 5;

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Helpers for the part of the dialogue after the individual is confirmed. They only queue keys and
// checks on the script; the program consumes them in order once Run() starts. A test therefore has
// to queue its whole script first, and look at files and printed lines after Run().
class OutputTest : public DialogueTest {
 protected:
  // From the starting-individual menu to the output-destination menu.
  void UpToOutputMenu() { KnowRin(std::to_string(kReportRin), 'y'); }
  // The report waits for its final key; checks that it is on the screen.
  void AcknowledgeReport() {
    // Queued ahead of the Enter, so the check sees the report while the program is still waiting
    // for that key. Page 1 is asserted because the destination menu stands on page 2: finding
    // "RIN: 5" on page 1 shows that the dialogue has moved on from the menu.
    screen.Call([] {
      EXPECT_EQ(platform::ShownPage(), 1);
      EXPECT_TRUE(Contains(MemoryBackend::ShownRow(1), "RIN: 5")) << MemoryBackend::ShownScreen();
    });
    Enter();
  }
  bool FileThere(const std::string& name) const { return folder.Names().count(name) == 1; }
};

TEST_F(OutputTest, MenuStandsOverTheConfirmedIndividual) {
  WriteFamily();
  StartOnDriveA();
  UpToOutputMenu();
  AtMenu([] {
    // The starting menu is shown on page 1 and this one on page 2, over the form of the individual
    // just confirmed. The heading in row 1 and the answered question in row 23 must both still be
    // readable around the window.
    EXPECT_EQ(platform::ShownPage(), 2);
    ExpectMenuShown(kOutputMenu);
    EXPECT_EQ(MemoryBackend::ShownText(1, 31, 17), "Individual Search");
    EXPECT_EQ(MemoryBackend::ShownText(23, 1, 38), "RIN = 5  Is this the individual? (Y/N)");
  });
  Choose('1');
  AcknowledgeReport();
  LeaveProgram();
  Run();
}

struct Destination {
  // Used as the last part of the test's name, so it must be unique within the suite and made of
  // letters and digits, as gtest requires of generated names.
  const char* what;
  platform::KeyCode key;
  bool printed;
};

// OutputTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DestinationTest : public OutputTest, public ::testing::WithParamInterface<Destination> {};

TEST_P(DestinationTest, ReportGoesToTheScreenAndWhereChosen) {
  WriteFamily();
  StartOnDriveA();
  UpToOutputMenu();
  // The menu's digit is the one difference between the two cases. Both must show the report on the
  // screen, which AcknowledgeReport checks before its Enter.
  screen.Key(GetParam().key);
  AcknowledgeReport();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
  EXPECT_EQ(!screen.PrintedLines().empty(), GetParam().printed);
  // One report is one print job, and a screen-only report must not begin and end an empty one.
  EXPECT_EQ(screen.PrintJobsEnded(), GetParam().printed ? 1 : 0);
  // An exact set, so a list file left by the count, or a report file nobody asked for, fails the
  // test.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}));
}

INSTANTIATE_TEST_SUITE_P(Choices, DestinationTest,
                         ::testing::Values(Destination{"ScreenOnly", '1', false},
                                           Destination{"Printer", '2', true}),
                         [](const ::testing::TestParamInfo<Destination>& param) { return std::string(param.param.what); });

class CancelTest : public OutputTest, public ::testing::WithParamInterface<platform::KeyCode> {};

// No count is begun: the next thing shown is the starting-individual menu,
// where a count would have waited for the key after its report.
TEST_P(CancelTest, CancelOrEscGoesBackToTheStartingMenu) {
  WriteFamily();
  StartOnDriveA();
  UpToOutputMenu();
  screen.Key(GetParam());
  ExpectStartMenuOverBaseScreen();
  UpToOutputMenu();  // the next pass reports as ever
  Choose('1');
  AcknowledgeReport();
  LeaveProgram();
  Run();
  EXPECT_TRUE(screen.PrintedLines().empty());
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}));
}

// Without a name generator gtest numbers these: 0 is the menu's "4.  Cancel", 1 is Esc.
INSTANTIATE_TEST_SUITE_P(Keys, CancelTest, ::testing::Values(platform::KeyCode{'4'}, platform::kKeyEsc));

// A printer that cannot print and a list file that cannot be made, through
// the whole dialogue: each is told, the program goes on to the
// starting-individual menu, and no list file is left.
TEST_F(OutputTest, PrinterFailureIsToldAndTheReportStillShown) {
  WriteFamily();
  screen.FailPrinter("lpr could not be started: No such file or directory");
  StartOnDriveA();
  UpToOutputMenu();
  Choose('2');
  // The failure takes row 2 and moves the generation's line down to row 3; in the list-file test
  // below, where no printer fails, that line is on row 2. This check and the one in
  // AcknowledgeReport look at the same waiting screen, since no key is queued between them.
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownRow(2),
              Padded("Printer failure: lpr could not be started: No such file or directory.", 80));
    EXPECT_TRUE(Contains(MemoryBackend::ShownRow(3), "Generation #  2 has      2")) << MemoryBackend::ShownScreen();
  });
  AcknowledgeReport();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
  EXPECT_TRUE(screen.PrintedLines().empty());
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}));
}

TEST_F(OutputTest, ListFileThatCannotBeMadeStopsTheCountAndTheProgramGoesOn) {
  WriteFamily();
  // A folder that already has the list file's name makes creating the file fail whatever the
  // user's permissions. Choice A: reads the database from the start folder, and the list files go
  // beside it, so the folder is made there.
  folder.MakeFolder("KR02.LST");
  StartOnDriveA();
  UpToOutputMenu();
  Choose('3');
  TypeLine("kin.txt");
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownRow(23), Padded("Cannot create KR02.LST: Is a directory.  Hit <Enter>", 80));
    // The failure comes after generation 2 has been counted and shown, so its line must still be
    // on the screen above the message.
    EXPECT_TRUE(Contains(MemoryBackend::ShownRow(2), "Generation #  2 has      2")) << MemoryBackend::ShownScreen();
  });
  // Answers the message in row 23. AcknowledgeReport would be wrong here: the stopped count has no
  // final key to wait for, and the starting menu comes next.
  Enter();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
  // The report file is kept as far as it got, without the closing text about the last generation,
  // so a count that was stopped can't be taken for a finished one.
  EXPECT_EQ(ReadBytes(folder / "kin.txt").find("last generation"), std::string::npos);
  // KR02.LST is the folder made above, not a leftover. A KR01.LST still lying there would make the
  // sets differ.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT", "KR02.LST", "kin.txt"}));
}

struct ReportFile {
  const char* what;
  // Must agree with databaseFolder: '1' finds the database in the start folder itself, '3' in
  // PAF/DATA below it.
  char databaseChoice;
  std::string databaseFolder;
  // Empty takes the default name, PRINT.DAT in the database's folder. A typed name is taken from
  // the start folder instead, so "kin.txt" with the database in PAF/DATA is created beside PAF,
  // not inside it.
  std::string typed;
  std::string created;  // below the start folder
};

class ReportFileTest : public OutputTest, public ::testing::WithParamInterface<ReportFile> {};

TEST_P(ReportFileTest, FileIsCreatedUnderItsName) {
  const ReportFile& c = GetParam();
  WriteFamily(c.databaseFolder);
  Choose(c.databaseChoice);
  UpToOutputMenu();
  Choose('3');
  screen.Call([] {
    // Alone on its row, over the form's burial date, below no older question.
    EXPECT_EQ(MemoryBackend::ShownRow(18), Padded(std::string(14, ' ') + "Location and name of file: ", 80));
    // Rows 23 and 24 carry messages and the earlier "Is this the individual?" question; both must
    // be blank by the time the name is asked for.
    EXPECT_EQ(MemoryBackend::ShownRow(23), std::string(80, ' '));
    EXPECT_EQ(MemoryBackend::ShownRow(24), std::string(80, ' '));
    EXPECT_EQ(ShownAttribute(18, 15), MakeAttribute(7, 0));
    EXPECT_EQ(platform::CursorRow(), 18);
    // The prompt starts in column 15 after 14 blanks and is 27 characters long with its final
    // space, so typing begins in column 15 + 27 = 42.
    EXPECT_EQ(platform::CursorColumn(), 42);
  });
  TypeLine(c.typed);
  AcknowledgeReport();
  LeaveProgram();
  Run();
  const std::string report = ReadBytes(folder / c.created);
  // Looked for with its carriage return and line feed, so the file's DOS line ends are checked
  // along with its text.
  EXPECT_TRUE(Contains(report, "RIN: 5\r\n")) << report;
  EXPECT_TRUE(Contains(report, "Generation #  2 has      2")) << report;
  EXPECT_TRUE(screen.PrintedLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReportFileTest,
    ::testing::Values(ReportFile{"DefaultOnA", '1', "", "", "PRINT.DAT"},
                      ReportFile{"DefaultInPafData", '3', "PAF/DATA", "", "PAF/DATA/PRINT.DAT"},
                      ReportFile{"TypedIsRelativeToTheStartFolder", '3', "PAF/DATA", "kin.txt", "kin.txt"}),
    [](const ::testing::TestParamInfo<ReportFile>& param) { return std::string(param.param.what); });

struct Overwrite {
  const char* what;
  // The path on disk below the start folder. It may differ from typed in case, and it is PRINT.DAT
  // where typed is empty.
  std::string existing;
  std::string typed;
  std::string question;
  platform::KeyCode answer;
  // Also decides the script: a replaced file is followed by a report waiting for its key, a kept
  // one leads straight back to the starting menu.
  bool replaced;
};

class OverwriteTest : public OutputTest, public ::testing::WithParamInterface<Overwrite> {};

TEST_P(OverwriteTest, ExistingFileIsReplacedOnlyOnY) {
  const Overwrite& c = GetParam();
  WriteFamily();
  folder.Write(c.existing, "earlier report");
  StartOnDriveA();
  UpToOutputMenu();
  Choose('3');
  std::string rowBelow;
  // Row 19 is remembered while the name is being asked for, before the question appears. The
  // variable is filled and compared during Run(), so it is captured by reference and has to live
  // until then.
  screen.Call([&rowBelow] { rowBelow = MemoryBackend::ShownRow(19); });
  TypeLine(c.typed);
  screen.Call([&c, &rowBelow] {
    EXPECT_EQ(MemoryBackend::ShownRow(18), Padded(std::string(14, ' ') + c.question, 80));  // the prompt was blanked
    EXPECT_EQ(ShownAttribute(18, 15), MakeAttribute(7, 0));
    EXPECT_EQ(MemoryBackend::ShownRow(19), rowBelow);  // nothing wrapped onto the next row
  });
  screen.Key(c.answer);
  // Queued only where a report follows. After a refusal this Enter would reach the starting menu
  // and put the rest of the script out of step.
  if (c.replaced) AcknowledgeReport();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
  // One comparison for both outcomes: the old text must survive exactly when the file was not to
  // be replaced.
  EXPECT_EQ(ReadBytes(folder / c.existing) == "earlier report", !c.replaced);
  if (c.replaced) {
    EXPECT_TRUE(Contains(ReadBytes(folder / c.existing), "RIN: 5\r\n"));
  }
  EXPECT_EQ(folder.Names().size(), 4u);  // the database and that one file or its folder
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OverwriteTest,
    ::testing::Values(
        Overwrite{"No", "PRINT.DAT", "", "A:PRINT.DAT already exists.  Overwrite it? (Y/N) ", 'n', false},
        Overwrite{"ExtendedKey", "PRINT.DAT", "", "A:PRINT.DAT already exists.  Overwrite it? (Y/N) ",
                  platform::kKeyF1, false},
        Overwrite{"Enter", "old.txt", "old.txt", "old.txt already exists.  Overwrite it? (Y/N) ",
                  platform::kKeyEnter, false},
        Overwrite{"SmallY", "old.txt", "Old.Txt", "Old.Txt already exists.  Overwrite it? (Y/N) ", 'y', true},
        Overwrite{"CapitalY", "PRINT.DAT", "", "A:PRINT.DAT already exists.  Overwrite it? (Y/N) ", 'Y', true},
        // 28 characters fit before the question; a longer name shows its end.
        Overwrite{"NameThatJustFits", "reports/a-report-of-kins.txt", "reports/a-report-of-kins.txt",
                  "reports/a-report-of-kins.txt already exists.  Overwrite it? (Y/N) ", 'y', true},
        Overwrite{"LongNameShortenedAtItsStart", "reports-of-the-family/the-ancestors-of-person-five.txt",
                  "reports-of-the-family/the-ancestors-of-person-five.txt",
                  "\x11" "ncestors-of-person-five.txt already exists.  Overwrite it? (Y/N) ", 'n', false},
        Overwrite{"LongNameReplacedOnY", "reports-of-the-family/the-ancestors-of-person-five.txt",
                  "reports-of-the-family/the-ancestors-of-person-five.txt",
                  "\x11" "ncestors-of-person-five.txt already exists.  Overwrite it? (Y/N) ", 'Y', true}),
    [](const ::testing::TestParamInfo<Overwrite>& param) { return std::string(param.param.what); });

// A database folder named in letters code page 437 lacks, given on the
// command line or typed at the location prompt: the count's list files, its
// lock and the report file go there, and the screen shows the name with a
// stand-in for each such letter.
struct FolderInAnyLanguage {
  const char* what;
  std::string folderName;     // UTF-8, on disk
  std::string typedLocation;  // UTF-8, at the prompt; empty: named on the command line
  std::string question;
};

// gtest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a parameter is printed as the raw bytes of the object, which say nothing to a reader.
void PrintTo(const FolderInAnyLanguage& c, std::ostream* out) { *out << c.what; }

class FolderInAnyLanguageTest : public OutputTest, public ::testing::WithParamInterface<FolderInAnyLanguage> {};

TEST_P(FolderInAnyLanguageTest, TheCountAndItsReportFileGoThere) {
  const FolderInAnyLanguage& c = GetParam();
  // Makes "~/" in a typed location stand for the scratch folder, where the database is written.
  setenv("HOME", folder.Path().c_str(), 1);
  WriteFamily(c.folderName);
  // An existing report brings up the overwrite question, and that question is where the folder's
  // name can be seen on the screen.
  folder.Write(c.folderName + "/PRINT.DAT", "earlier report");
  std::string directory, error;
  // A folder named on the command line skips the location menu, so no keys are queued for it and
  // the script begins at the starting menu. For a typed location, directory stays empty and the
  // program asks.
  if (c.typedLocation.empty()) {
    ASSERT_TRUE(platform::DirectoryFromArgument(c.folderName, directory, error)) << error;
  } else {
    Choose('4');
    screen.TypeUtf8(c.typedLocation);
    Enter();
  }
  UpToOutputMenu();
  Choose('3');
  TypeLine("");
  screen.Call([&c] { EXPECT_EQ(MemoryBackend::ShownRow(18), Padded(std::string(14, ' ') + c.question, 80)); });
  screen.Key('y');
  AcknowledgeReport();
  LeaveProgram();
  // Called directly because Run() passes no folder; the check that the script was used up is
  // therefore repeated here.
  RunKinreach(directory);
  EXPECT_TRUE(screen.ScriptDone()) << screen.EventsLeft() << " events left";
  EXPECT_TRUE(Contains(ReadBytes(folder / (c.folderName + "/PRINT.DAT")), "RIN: 5\r\n"));
  // Only the database and the report may remain: the count's list files and its lock have to be
  // gone from this folder when the program ends.
  EXPECT_EQ(folder.Names(c.folderName), (std::set<std::string>{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT", "PRINT.DAT"}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FolderInAnyLanguageTest,
    ::testing::Values(FolderInAnyLanguage{"OnTheCommandLine", "\xC3\x98vre/\xE6\x97\xA5\xE6\x9C\xAC", "",  // Øvre/日本
                                          "\xFEvre/\xFE\xFE/PRINT.DAT already exists.  Overwrite it? (Y/N) "},
                      FolderInAnyLanguage{"Typed", "\xC3\x98vre/\xE6\x97\xA5\xE6\x9C\xAC", "~/\xC3\x98vre/\xE6\x97\xA5\xE6\x9C\xAC",
                                          "~/\xFEvre/\xFE\xFE/PRINT.DAT already exists.  Overwrite it? (Y/N) "},
                      FolderInAnyLanguage{"TypedInCodePage437", "\xC3\x85sa", "~/\xC3\x85sa",  // Åsa
                                          "~/\x8Fsa/PRINT.DAT already exists.  Overwrite it? (Y/N) "}),
    [](const ::testing::TestParamInfo<FolderInAnyLanguage>& param) { return std::string(param.param.what); });

struct FolderAsFile {
  const char* what;
  std::string existingFolder;
  std::string typed;
  std::string refusal;
};

class FolderAsFileTest : public OutputTest, public ::testing::WithParamInterface<FolderAsFile> {};

TEST_P(FolderAsFileTest, FolderIsRefusedAndTheNameAskedAgain) {
  const FolderAsFile& c = GetParam();
  WriteFamily();
  folder.MakeFolder(c.existingFolder);
  StartOnDriveA();
  UpToOutputMenu();
  Choose('3');
  TypeLine(c.typed);
  screen.Call([&c] {
    // Refused on the prompt's own row, unlike a file that cannot be created, whose reason goes to
    // row 23.
    EXPECT_EQ(MemoryBackend::ShownRow(18), Padded(std::string(14, ' ') + c.refusal, 80));
    EXPECT_EQ(ShownAttribute(18, 15), MakeAttribute(7, 0));
    EXPECT_EQ(platform::ShownPage(), 2);  // still at the output destination
  });
  screen.Key(platform::kKeyF1);  // any key goes on
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownRow(18), Padded(std::string(14, ' ') + "Location and name of file: ", 80));
    EXPECT_EQ(platform::CursorRow(), 18);
    EXPECT_EQ(platform::CursorColumn(), 42);
  });
  TypeLine("kin.txt");
  AcknowledgeReport();
  LeaveProgram();
  Run();
  EXPECT_TRUE(Contains(ReadBytes(folder / "kin.txt"), "RIN: 5\r\n"));
  // The refused folder must not have been used after all, for instance by putting a report of some
  // default name inside it.
  EXPECT_TRUE(folder.Names(c.existingFolder).empty());
}

// The folder is recognised whatever the case typed, with or without a closing backslash, and also
// when it bears the default name. The refusal's fixed text is 38 characters, like the overwrite
// question's, so the name again has 28 cells: the arrow and 27 characters.
INSTANTIATE_TEST_SUITE_P(
    Names, FolderAsFileTest,
    ::testing::Values(
        FolderAsFile{"Typed", "REPORTS", "reports", "reports is a folder, not a file.  Hit <Enter>"},
        FolderAsFile{"TypedWithASeparator", "REPORTS", "Reports\\", "Reports\\ is a folder, not a file.  Hit <Enter>"},
        FolderAsFile{"TheDefault", "PRINT.DAT", "", "A:PRINT.DAT is a folder, not a file.  Hit <Enter>"},
        FolderAsFile{"LongNameShortenedAtItsStart", "reports-of-the-family/ancestors-of-person-five",
                     "reports-of-the-family/ancestors-of-person-five",
                     "\x11" "ly/ancestors-of-person-five is a folder, not a file.  Hit <Enter>"}),
    [](const ::testing::TestParamInfo<FolderAsFile>& param) { return std::string(param.param.what); });

struct Uncreatable {
  const char* what;
  std::string typed;
  std::string refusal;
};

class UncreatableTest : public OutputTest, public ::testing::WithParamInterface<Uncreatable> {};

// The reason is the system's, on the message row; the name is asked for
// again below nothing older, and the second name takes the report.
TEST_P(UncreatableTest, FileThatCannotBeCreatedIsRefusedAndTheNameAskedAgain) {
  const Uncreatable& c = GetParam();
  WriteFamily();
  // An ordinary file used as a folder in "plain/kin.txt" gives a second system error, "Not a
  // directory", beside the one for a folder that does not exist.
  folder.Write("plain", "a file, not a folder");
  StartOnDriveA();
  UpToOutputMenu();
  Choose('3');
  TypeLine(c.typed);
  screen.Call([&c] {
    EXPECT_EQ(MemoryBackend::ShownRow(23), Padded(c.refusal + "  Hit <Enter>", 80));
    EXPECT_EQ(ShownAttribute(23, 1), MakeAttribute(14, 4));
    // The prompt and the typed name are already cleared while the message stands, so the next
    // prompt starts on an empty row.
    EXPECT_EQ(MemoryBackend::ShownRow(18), std::string(80, ' '));
    EXPECT_EQ(platform::ShownPage(), 2);  // still at the output destination
  });
  screen.Key(platform::kKeyF1);  // any key goes on
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownRow(18), Padded(std::string(14, ' ') + "Location and name of file: ", 80));
    EXPECT_EQ(MemoryBackend::ShownRow(23), std::string(80, ' '));
    EXPECT_EQ(MemoryBackend::ShownRow(24), std::string(80, ' '));
    EXPECT_EQ(platform::CursorRow(), 18);
    EXPECT_EQ(platform::CursorColumn(), 42);
  });
  TypeLine("kin.txt");
  AcknowledgeReport();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
  EXPECT_TRUE(Contains(ReadBytes(folder / "kin.txt"), "RIN: 5\r\n"));
  EXPECT_EQ(folder.Names().size(), 5u);  // the database, "plain" and kin.txt; no list file
}

// For the long name the row is filled exactly: "Cannot create " takes 14 cells, the reason with
// its colon and full stop 28 and "  Hit <Enter>" 13, which leaves 25 for the name, the arrow and
// its last 24 characters. A longer system reason would leave less.
INSTANTIATE_TEST_SUITE_P(
    Names, UncreatableTest,
    ::testing::Values(
        Uncreatable{"NoSuchFolder", "nowhere/kin.txt", "Cannot create nowhere/kin.txt: No such file or directory."},
        Uncreatable{"UnderAFile", "plain/kin.txt", "Cannot create plain/kin.txt: Not a directory."},
        Uncreatable{"LongNameShortenedAtItsStart", "reports-of-the-family-kept-apart/the-ancestors-of-person-five.txt",
                    "Cannot create \x11" "stors-of-person-five.txt: No such file or directory."}),
    [](const ::testing::TestParamInfo<Uncreatable>& param) { return std::string(param.param.what); });

// Goes through the side paths one after another, since a window or page left behind by one of them
// may only show after several. The keys must fit each path exactly; one too many or too few shifts
// the rest of the script.
TEST_F(OutputTest, AfterManyPassesTheMenuStandsAloneOverTheBaseScreen) {
  WriteFamily();
  folder.Write("PRINT.DAT", "keep");
  StartOnDriveA();
  Choose('3');  // help
  Enter();
  Choose('1');  // out of range
  // Typed without KnowRin, because RIN 0 is turned down before the question whether this is the
  // individual; the Enter after it goes past the refusal.
  TypeLine("0");
  Enter();
  KnowRin("4", 'y');  // deleted
  Enter();
  Choose('2');  // no match: a name that is nobody's surname
  // Everybody's surname is KIN and "Person1" is a given name, so the search finds nobody.
  screen.Type("person1");
  screen.Key(platform::kKeyF1);
  Enter();
  UpToOutputMenu();  // an existing file kept: two windows were open
  Choose('3');
  TypeLine("");
  screen.Key('n');
  ExpectStartMenuOverBaseScreen();
  UpToOutputMenu();  // a report
  Choose('1');
  AcknowledgeReport();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
  // The default name was offered once and declined, and the later report went to the screen only,
  // so the file must be untouched.
  EXPECT_EQ(ReadBytes(folder / "PRINT.DAT"), "keep");
}

}  // namespace
}  // namespace kinreach::driver::test
