// The search dialogue on the in-memory backend, over a small database: the
// form, the refusals, the quit question, the scan and the candidates.
#include "driver/database_failure.h"
#include "search/search.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbwriter/database_writer.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "platform/key_decoder.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "search/field_editor.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::search {
namespace {

using namespace platform;

constexpr std::string_view kDirectory = "A:";
constexpr int kNormalFore = 7, kNormalBack = 1, kMessageFore = 14, kMessageBack = 4;

dbwriter::IndividualSpec Person(paf::Rin rin, std::string surname, std::string given, char sex) {
  dbwriter::IndividualSpec person;
  person.rin = rin;
  person.surname = std::move(surname);
  person.given1 = std::move(given);
  person.sex = sex;
  return person;
}

// RIN 1 John Smith, born 12 MAR 1850; RIN 2 a deleted Smith; RIN 3 Mary
// Smith, buried 1 JAN 1900; RIN 4 Renée Jones (é in code page 437); RIN 5
// Peter Smith, whose sex code is the digit 1.
dbwriter::DatabaseSpec Smiths() {
  dbwriter::DatabaseSpec db;
  db.individuals.push_back(Person(1, "Smith", "John", 'M'));
  db.individuals.back().birth = {"12 MAR 1850", "Leeds, Yorkshire"};
  db.individuals.push_back(Person(2, "Smith", "Gone", dbwriter::kDeletedSex));
  db.individuals.push_back(Person(3, "Smith", "Mary", 'F'));
  db.individuals.back().burial = {"1 JAN 1900", ""};
  db.individuals.push_back(Person(4, "Jones", "Ren\x82" "e", 'F'));
  db.individuals.push_back(Person(5, "Smith", "Peter", '1'));
  return db;
}
constexpr paf::Rin kRins = 5;

std::string Shown(int row, int column, std::size_t length) { return MemoryBackend::ShownText(row, column, length); }
std::string Padded(std::string_view text, std::size_t length) {
  std::string padded(text);
  padded.resize(length, ' ');
  return padded;
}
std::uint8_t AttributeAt(int row, int column) { return CellAt(ShownPage(), row, column).attribute; }
const std::uint8_t kNormal = MakeAttribute(kNormalFore, kNormalBack);
const std::uint8_t kMessage = MakeAttribute(kMessageFore, kMessageBack);

std::string MatchQuestion(paf::Rin rin) { return "RIN = " + std::to_string(rin) + "  Is this the match? (Y/N)"; }
constexpr std::string_view kContinueQuestion = "Continue with the search? (Y/N)";
constexpr std::string_view kNameNotFound = "Name not found in NAME2.DAT.  Hit <Enter>";

class SearchDialogueTest : public ::testing::Test {
 protected:
  SearchDialogueTest() {
    SetStartFolder(folder.Path().string());
    std::string error;
    EXPECT_TRUE(dbwriter::WriteDatabase(Smiths(), folder.Path().string(), error)) << error;
  }

  // Runs the search to its end; the script must be used up by then.
  paf::Rin Search() {
    paf::Rin result = 0;
    paf::Database database(std::string{kDirectory}, driver::StopOnDatabaseFailure);
    SearchIndividual(database, result, record);
    EXPECT_TRUE(screen.ScriptDone()) << screen.EventsLeft() << " events left";
    return result;
  }

  void Key(KeyCode key) { screen.Key(key); }
  // The left button pressed and let go with the pointer on that cell.
  void Click(int row, int column) {
    screen.MousePointerAt(row, column);
    screen.MouseButton(1);
    screen.MouseButton(0);
  }
  void ExpectCursorAt(int row, int column) {
    At([row, column] {
      EXPECT_EQ(CursorRow(), row);
      EXPECT_EQ(CursorColumn(), column);
    });
  }
  void Type(std::string_view text) { screen.Type(text); }
  void At(std::function<void()> check) { screen.Call(std::move(check)); }

  // Checks that the field at row, column is being edited and shows `text`.
  void ExpectEditing(int row, int column, std::string_view text) {
    At([row, column, text = std::string(text)] {
      EXPECT_EQ(CursorRow(), row);
      EXPECT_EQ(CursorColumn(), column);
      EXPECT_EQ(Shown(row, column, text.size() + 1), text + " ");
    });
  }

  // Checks that a candidate with `rin` is offered, then answers.
  void ExpectCandidate(paf::Rin rin) {
    At([rin] {
      EXPECT_EQ(Shown(23, 1, 46), Padded(MatchQuestion(rin), 46));
      EXPECT_EQ(AttributeAt(23, 1), kMessage);
      EXPECT_EQ(Shown(1, 31, 17), "Individual Search");
    });
  }
  // "N" to the candidate, then `answer` to the continue question.
  void DeclineCandidate(char answer) {
    Key('n');
    At([] {
      EXPECT_EQ(Shown(23, 1, 46), Padded(kContinueQuestion, 46));
      EXPECT_EQ(AttributeAt(23, 1), kMessage);
      EXPECT_EQ(AttributeAt(23, 40), kNormal);
    });
    Key(static_cast<KeyCode>(answer));
  }

  test_support::ScratchFolder folder;
  MemoryBackend screen;
  paf::IndividualRecord record;
};

TEST_F(SearchDialogueTest, FormWithHintsThenNoMatch) {
  At([] {
    EXPECT_EQ(Shown(1, 1, 47), std::string(30, ' ') + "Individual Search");
    EXPECT_EQ(Shown(3, 1, 9), "Surname: ");
    EXPECT_EQ(AttributeAt(3, 1), kNormal);
    EXPECT_EQ(Shown(25, 1, 24), "F1 - Search   F2 - Quit ");
    EXPECT_EQ(AttributeAt(25, 1), kMessage);
    EXPECT_EQ(AttributeAt(25, 15), kMessage);
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_EQ(CursorColumn(), 10);
  });
  // A Given1 that belongs to nobody named Jones.
  Type("jones");
  Key(kKeyTab);
  Type("John");
  Key(kKeyF1);
  EXPECT_EQ(Search(), 0);
  EXPECT_EQ(Shown(23, 1, 14), "Searching ... ");
  EXPECT_EQ(AttributeAt(23, 1), kNormal);
  // The record holds the last individual read.
  EXPECT_EQ(record.given1, [] {
    paf::IndividualRecord last;
    paf::Database database(std::string{kDirectory}, driver::StopOnDatabaseFailure);
    paf::ReadIndividual(database, kRins, last);
    return last.given1;
  }());
}

TEST_F(SearchDialogueTest, LowerCaseSurnameMatchAccepted) {
  Type("smith");
  Key(kKeyF1);
  ExpectCandidate(1);
  At([] {
    EXPECT_EQ(Shown(3, 10, 6), "Smith ");
    EXPECT_EQ(Shown(3, 36, 5), "John ");
    EXPECT_EQ(Shown(6, 13, 12), " 12 Mar 1850");
    EXPECT_EQ(Shown(7, 9, 6), "Leeds ");
    EXPECT_EQ(Shown(25, 1, 11), std::string(11, ' '));  // the hints are not drawn again
  });
  Key('y');
  EXPECT_EQ(Search(), 1);
}

TEST_F(SearchDialogueTest, OtherKeysAtTheCandidateChangeNothing) {
  Type("smith");
  Key(kKeyF1);
  ExpectCandidate(1);
  std::string before;
  At([&before] { before = MemoryBackend::ShownScreen(); });
  screen.Keys({'x', kKeyF1, kKeyEnter});
  At([&before] { EXPECT_EQ(MemoryBackend::ShownScreen(), before); });
  Key('Y');
  EXPECT_EQ(Search(), 1);
}

TEST_F(SearchDialogueTest, DeclinedThenContinuedToTheNextMatch) {
  Type("SMITH");
  Key(kKeyF1);
  ExpectCandidate(1);
  DeclineCandidate('x');  // ignored: the question waits on
  Key('y');
  ExpectCandidate(2);
  At([] { EXPECT_EQ(Shown(3, 54, 6), "Sex: D"); });
  DeclineCandidate('Y');
  ExpectCandidate(3);
  Key('Y');
  EXPECT_EQ(Search(), 3);
}

TEST_F(SearchDialogueTest, ContinueShowsTheAnswerAndKeepsTheCandidate) {
  Type("smith");
  Key(kKeyTab);
  Type("peter");
  Key(kKeyF1);
  ExpectCandidate(5);
  DeclineCandidate('y');
  EXPECT_EQ(Search(), 0);  // no match after the last one
  EXPECT_EQ(Shown(23, 1, 34), std::string(kContinueQuestion) + " Y ");
  EXPECT_EQ(AttributeAt(23, 33), kNormal);
  EXPECT_EQ(Shown(3, 36, 6), "Peter ");
}

TEST_F(SearchDialogueTest, DeclinedThenStopped) {
  Type("smith");
  Key(kKeyF1);
  ExpectCandidate(1);
  DeclineCandidate('n');
  EXPECT_EQ(Search(), -1);
}

TEST_F(SearchDialogueTest, EmptyFormOffersEveryRinInOrderDeletedOnesToo) {
  Key(kKeyF1);
  for (paf::Rin rin = 1; rin <= kRins; ++rin) {
    ExpectCandidate(rin);
    DeclineCandidate('y');
  }
  EXPECT_EQ(Search(), 0);
}

TEST_F(SearchDialogueTest, HeaderPromisingMoreThanTheFileEndsAtTheFilesEnd) {
  {
    std::fstream file(folder / "INDIV2.DAT", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(1);
    file.write("2000000000", 10);  // two thousand million RINs, in a file of five
  }
  Key(kKeyF1);
  for (paf::Rin rin = 1; rin <= kRins; ++rin) {
    ExpectCandidate(rin);
    DeclineCandidate('y');
  }
  EXPECT_EQ(Search(), 0);
}

TEST_F(SearchDialogueTest, QuitQuestionAnsweredNoThenYes) {
  Type("smith");
  Key(kKeyTab);
  Type("John");
  Key(kKeyF2);
  At([] {
    EXPECT_EQ(Shown(23, 1, 20), "Are you sure? (Y/N) ");
    EXPECT_EQ(AttributeAt(23, 1), kNormal);
  });
  Key('x');  // asked again
  Key('n');
  At([] { EXPECT_EQ(Shown(23, 1, 60), std::string(60, ' ')); });
  ExpectEditing(3, 10, "smith");
  At([] { EXPECT_EQ(Shown(3, 36, 5), "John "); });
  Key(kKeyF2);
  Key('y');
  EXPECT_EQ(Search(), -1);
}

TEST_F(SearchDialogueTest, EscRestoresTheFieldWithoutAskingToQuit) {
  Type("smith");
  Key(kKeyTab);
  Type("nobody");
  Key(kKeyEsc);
  ExpectEditing(3, 36, "");
  At([] { EXPECT_EQ(Shown(23, 1, 20), std::string(20, ' ')); });
  Key(kKeyF1);
  ExpectCandidate(1);
  Key('y');
  EXPECT_EQ(Search(), 1);
}

TEST_F(SearchDialogueTest, NameNotInTheNameFileIsEditedAgain) {
  Type("Smyth");
  Key(kKeyF1);  // refused: the scan does not start
  At([] {
    EXPECT_EQ(Shown(23, 1, kNameNotFound.size()), kNameNotFound);
    EXPECT_EQ(AttributeAt(23, 1), kNormal);
  });
  Key(kKeyEnter);
  ExpectEditing(3, 10, "Smyth");
  At([] { EXPECT_EQ(Shown(23, 1, 60), std::string(60, ' ')); });
  screen.Keys({kKeyRight, kKeyRight, kKeyDel});
  Type("i");
  Key(kKeyF1);
  ExpectCandidate(1);
  Key('y');
  EXPECT_EQ(Search(), 1);
}

// A field left with F2 is checked again before the scan: the scan looks for
// what the form shows.
TEST_F(SearchDialogueTest, FieldLeftWithQuitIsCheckedBeforeTheScan) {
  Key(kKeyTab);
  Type("Nobody");
  Key(kKeyF2);
  Key('n');
  ExpectEditing(3, 10, "");
  Key(kKeyF1);
  At([] { EXPECT_EQ(Shown(23, 1, kNameNotFound.size()), kNameNotFound); });
  Key(kKeyEnter);
  ExpectEditing(3, 36, "Nobody");
  Key(kKeyCtrlY);
  Type("mary");
  Key(kKeyF1);
  ExpectCandidate(3);
  Key('y');
  EXPECT_EQ(Search(), 3);
}

TEST_F(SearchDialogueTest, SexLetterRefusedSilentlyAndShownInCapitals) {
  screen.Keys({kKeyTab, kKeyTab});
  Type("x");
  Key(kKeyEnter);
  ExpectEditing(3, 59, "X");
  At([] { EXPECT_EQ(Shown(23, 1, 60), std::string(60, ' ')); });
  Type("m");  // inserted at the front of the full field: the X falls off
  Key(kKeyF1);
  ExpectCandidate(1);
  DeclineCandidate('y');  // RIN 5's code is the digit 1, not M
  EXPECT_EQ(Search(), 0);
  EXPECT_EQ(screen.Beeps(), 0);
}

TEST_F(SearchDialogueTest, SexDigitMatchesOnlyThatDigit) {
  screen.Keys({kKeyTab, kKeyTab});
  Type("1");
  Key(kKeyF1);
  ExpectCandidate(5);
  Key('y');
  EXPECT_EQ(Search(), 5);
}

TEST_F(SearchDialogueTest, DateNotUnderstoodIsEditedAgain) {
  screen.Keys({kKeyDown, kKeyDown});  // Surname, Given2, Birth date
  Type("someday");
  Key(kKeyF1);
  At([] {
    EXPECT_EQ(Shown(23, 1, 34), "Date not understood.  Hit <Enter> ");
    EXPECT_EQ(AttributeAt(23, 1), kNormal);
  });
  Key('x');
  At([] { EXPECT_EQ(Shown(23, 1, 60), std::string(60, ' ')); });
  ExpectEditing(6, 13, "someday");
  for (const char* year : {"0", "4096"}) {  // bare years outside the dates a record holds
    Key(kKeyCtrlY);
    Type(year);
    Key(kKeyF1);
    At([] { EXPECT_EQ(Shown(23, 1, 20), "Date not understood."); });
    Key('x');
  }
  Key(kKeyCtrlY);
  Type("12 mar 1850");
  Key(kKeyF1);
  ExpectCandidate(1);
  DeclineCandidate('y');
  EXPECT_EQ(Search(), 0);
}

// A bare year stands for every date of that year, a trailing "*" for every
// name or place that begins so, and a name without its accents for the
// accented one; each search offers these RINs, in order.
TEST_F(SearchDialogueTest, TypedTextsFindEveryoneTheyName) {
  const struct {
    std::vector<std::pair<int, std::string>> typed;  // field number, text
    std::vector<paf::Rin> offered;
  } cases[] = {
      {{{7, "1850"}}, {1}},
      {{{7, " 1850 "}}, {1}},
      {{{7, "1851"}}, {}},
      {{{22, "1900"}}, {3}},
      {{{1, "smi*"}}, {1, 2, 3, 5}},  // the deleted RIN 2 too, as ever
      {{{1, "SMITH*"}}, {1, 2, 3, 5}},
      {{{2, "*"}}, {1, 2, 3, 4, 5}},
      {{{2, "ren\x90*"}}, {4}},
      {{{2, "renee"}}, {4}},
      {{{2, "RENEE*"}}, {4}},
      {{{8, "le*"}}, {1}},
      {{{1, "s*"}, {2, "p*"}}, {5}},
      {{{1, "smith*"}, {7, "1850"}}, {1}},
  };
  for (const auto& c : cases) {
    int field = 1;
    for (const auto& [target, text] : c.typed) {
      for (; field < target; ++field) Key(kKeyTab);
      Type(text);
    }
    Key(kKeyF1);
    for (const paf::Rin rin : c.offered) {
      ExpectCandidate(rin);
      DeclineCandidate('y');
    }
    EXPECT_EQ(Search(), 0) << c.typed.front().second;
  }
}

// A click on a field's text puts the cursor on the character clicked, or
// just after the text; a click on no field changes nothing.
TEST_F(SearchDialogueTest, AClickPutsTheCursorWhereItLands) {
  Type("smith");
  const struct {
    int row, column;    // clicked
    int cursorRow, cursorColumn;
  } clicks[] = {
      {3, 12, 3, 12},  // in the Surname's text
      {3, 25, 3, 15},  // past its end, in the field
      {3, 2, 3, 15},   // on the label: nothing
      {5, 30, 3, 15},  // on a ruler
      {25, 3, 3, 15},  // on the key hints
      {6, 20, 6, 13},  // an empty Birth date: at its start
      {3, 59, 3, 59},  // Sex
      {20, 60, 20, 44},  // Burial Place4, the last field
      {3, 13, 3, 13},  // back into the Surname, kept as it was
  };
  for (const auto& c : clicks) {
    Click(c.row, c.column);
    ExpectCursorAt(c.cursorRow, c.cursorColumn);
  }
  Type("X");
  At([] { EXPECT_EQ(Shown(3, 10, 7), "smiXth "); });
  Key(kKeyEsc);  // the text the field had when the click brought the cursor in
  Key(kKeyF1);
  ExpectCandidate(1);
  Key('y');
  EXPECT_EQ(Search(), 1);
}

// A press held down counts once; a click that leaves a field checks it as
// Tab does, so a name the name file lacks keeps the cursor in its field.
TEST_F(SearchDialogueTest, AClickLeavesAFieldOnlyOnceItIsChecked) {
  screen.MousePointerAt(3, 40);
  screen.MouseButton(1);
  ExpectCursorAt(3, 36);
  screen.MousePointerAt(6, 15);  // still held: no second press
  screen.MouseButton(1);
  ExpectCursorAt(3, 36);
  screen.MouseButton(0);
  Type("Nobody");
  Click(6, 15);
  At([] { EXPECT_EQ(Shown(23, 1, 28), "Name not found in NAME2.DAT."); });
  Key(kKeyEnter);
  ExpectEditing(3, 36, "Nobody");
  Key(kKeyCtrlY);
  Type("Mary");
  Click(6, 15);
  ExpectCursorAt(6, 13);
  Key(kKeyF1);
  ExpectCandidate(3);
  Key('y');
  EXPECT_EQ(Search(), 3);
  EXPECT_FALSE(screen.MouseReportingOn());  // the scan gives the terminal its selection back
}

TEST_F(SearchDialogueTest, BurialDateAloneSelectsByItsOwnField) {
  screen.Keys({kKeyUp, kKeyUp, kKeyUp});  // Burial Place3, Burial Place1, Burial date
  Type("1 JAN 1900");
  Key(kKeyF1);
  ExpectCandidate(3);
  DeclineCandidate('y');
  EXPECT_EQ(Search(), 0);
}

TEST_F(SearchDialogueTest, NameTypedInCodePage437FindsAndShowsIt) {
  Key(kKeyTab);
  Type("REN\x90" "E");  // capital E acute finds the small one stored
  Key(kKeyF1);
  ExpectCandidate(4);
  At([] { EXPECT_EQ(Shown(3, 36, 6), "Ren\x82" "e "); });
  Key('y');
  EXPECT_EQ(Search(), 4);
}

// RIN 1 Anna MÜLLER, born at ÄNGSBY; RIN 2 Karl Müller, the same surname
// with a small u diaeresis, an entry of its own; RIN 3 Hugh
// Featherstonehaug, a surname cut to the 16 characters an entry holds; RIN
// 4 Anna Zelníčková, whose č the importer wrote as c.
dbwriter::DatabaseSpec Accented() {
  dbwriter::DatabaseSpec db;
  db.individuals.push_back(Person(1, "M\x9ALLER", "Anna", 'F'));
  db.individuals.back().birth = {"", "\x8ENGSBY, Uppland"};
  db.individuals.push_back(Person(2, "M\x81ller", "Karl", 'M'));
  db.individuals.push_back(Person(3, "Featherstonehaug", "Hugh", 'M'));
  db.individuals.push_back(Person(4, "Zeln\xA1" "ckov\xA0", "Anna", 'F'));  // Zelníčková, as imported
  return db;
}

class AccentedSearchTest : public SearchDialogueTest {
 protected:
  AccentedSearchTest() {
    std::string error;
    EXPECT_TRUE(dbwriter::WriteDatabase(Accented(), folder.Path().string(), error)) << error;
  }
};

TEST_F(AccentedSearchTest, PlaceTypedInSmallLettersFindsItStoredInCapitals) {
  screen.Keys({kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab});  // to Birth Place1
  At([] {
    EXPECT_EQ(CursorRow(), 7);
    EXPECT_EQ(CursorColumn(), 9);
  });
  Type("\x84ngsby");
  Key(kKeyF1);
  ExpectCandidate(1);
  At([] { EXPECT_EQ(Shown(7, 9, 7), "\x8ENGSBY "); });
  DeclineCandidate('y');
  EXPECT_EQ(Search(), 0);
}

TEST_F(AccentedSearchTest, SurnameFindsEverySpellingOfItsAccentedLetter) {
  Type("m\x81ller");
  Key(kKeyF1);
  ExpectCandidate(1);
  At([] { EXPECT_EQ(Shown(3, 10, 7), "M\x9ALLER "); });
  DeclineCandidate('y');
  ExpectCandidate(2);
  At([] { EXPECT_EQ(Shown(3, 10, 7), "M\x81ller "); });
  Key('y');
  EXPECT_EQ(Search(), 2);
}

TEST_F(AccentedSearchTest, SurnameTypedLongerThanAnEntryHoldsFindsTheEntry) {
  Type("featherstonehaughton");  // 20 typed: the field keeps 17, the entry holds 16
  At([] { EXPECT_EQ(Shown(3, 10, 18), "featherstonehaugh "); });
  Key(kKeyF1);
  ExpectCandidate(3);
  At([] { EXPECT_EQ(Shown(3, 10, 17), "Featherstonehaug "); });
  Key('y');
  EXPECT_EQ(Search(), 3);
}

// The keys a terminal sends for a name typed in UTF-8: a letter code page
// 437 lacks is typed as the importer wrote it, and so finds the entry.
TEST_F(AccentedSearchTest, LettersCodePage437LacksAreTypedAsTheImporterWroteThem) {
  KeyDecoder decoder;
  decoder.Feed("Zeln\xC3\xAD\xC4\x8Dkov\xC3\xA1");  // Zelníčková
  for (TerminalInput input; decoder.Take(input);) Key(input.key);
  At([] { EXPECT_EQ(Shown(3, 10, 11), "Zeln\xA1" "ckov\xA0 "); });
  Key(kKeyF1);
  ExpectCandidate(4);
  Key('y');
  EXPECT_EQ(Search(), 4);
}

TEST(SearchEmptyDatabaseTest, NoIndividualsMeansNoCandidates) {
  test_support::ScratchFolder folder;
  SetStartFolder(folder.Path().string());
  dbwriter::DatabaseSpec empty;
  empty.highestRin = 0;
  std::string error;
  ASSERT_TRUE(dbwriter::WriteDatabase(empty, folder.Path().string(), error)) << error;
  MemoryBackend screen;
  screen.Key(kKeyF1);
  paf::Rin result = 0;
  paf::IndividualRecord record;
  paf::Database database(std::string{kDirectory}, driver::StopOnDatabaseFailure);
  SearchIndividual(database, result, record);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(MemoryBackend::ShownText(23, 1, 13), "Searching ...");
}

}  // namespace
}  // namespace kinreach::search
