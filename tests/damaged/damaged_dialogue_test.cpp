// The whole dialogue over damaged databases: a header without a number, a
// header that promises more individuals than the file holds, an empty
// marriage file, parents' marriage numbers and name numbers that no sound
// database holds. Each gives its refusal or its report, and the program
// goes back to its menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "search/form_layout.h"
#include "tests/damaged/file_surgery.h"
#include "tests/driver/dialogue_fixture.h"

namespace kinreach::damaged {
namespace {

using driver::test::DialogueTest;
using platform::MemoryBackend;

// RIN 1 is a child of RINs 2 and 3 (marriage 1), who are children of
// marriages 2 and 3: RINs 4 and 5, RINs 6 and 7.
dbwriter::DatabaseSpec ThreeGenerations() {
  dbwriter::DatabaseSpec db;
  const std::int16_t parents[] = {0, 1, 2, 3, 0, 0, 0, 0};
  for (std::int32_t rin = 1; rin <= 7; ++rin) {
    dbwriter::IndividualSpec person;
    person.rin = rin;
    person.surname = "KIN";
    person.given1 = "Person" + std::to_string(rin);
    person.given3 = "Ann";
    person.sex = rin % 2 ? 'M' : 'F';
    person.parentMarriage = parents[rin];
    db.individuals.push_back(person);
  }
  db.marriages = {{1, 2, 3}, {2, 4, 5}, {3, 6, 7}};
  return db;
}

using Folder = std::filesystem::path;
using Damage = std::function<void(const Folder& folder)>;
const std::string kIndividual(paf::kIndividualFileName);
const std::string kMarriage(paf::kMarriageFileName);

class DamagedDialogueTest : public DialogueTest {
 protected:
  void Write(const dbwriter::DatabaseSpec& db) {
    std::string error;
    ASSERT_TRUE(dbwriter::WriteDatabase(db, folder.Path().string(), error)) << error;
  }
  // "Know RIN" with `rin`, checked at the confirmation with `checkForm`,
  // accepted.
  void AcceptRin(const std::string& rin, std::function<void()> checkForm = [] {}) {
    Choose('1');
    TypeLine(rin);
    screen.Call([rin, checkForm] {
      ExpectText(23, 1, "RIN = " + rin + "  Is this the individual? (Y/N)");
      checkForm();
    });
    screen.Key('y');
  }

  // Checks the message at `row` while the program waits, then goes on.
  void ExpectPrompt(int row, const std::string& text) {
    screen.Call([row, text] { ExpectText(row, 1, text); });
    Enter();
  }

  static void ExpectText(int row, int column, const std::string& text) {
    EXPECT_EQ(MemoryBackend::ShownText(row, column, text.size()), text) << MemoryBackend::ShownScreen();
  }
};

// Every field of the form shows nothing, except those in `filled`.
void ExpectFormEmptyBut(std::initializer_list<int> filled = {}) {
  for (int n = 1; n <= search::kFormFieldCount; ++n) {
    if (std::find(filled.begin(), filled.end(), n) != filled.end()) continue;
    const search::FormField& field = search::kFormFields[static_cast<std::size_t>(n - 1)];
    if (field.kind == search::FieldKind::Sex) continue;  // an empty record's sex is the byte 0
    EXPECT_EQ(MemoryBackend::ShownText(field.inputRow, field.inputColumn, static_cast<std::size_t>(field.width)),
              std::string(static_cast<std::size_t>(field.width), ' '))
        << field.label << " on row " << field.inputRow;
  }
}

TEST_F(DamagedDialogueTest, AHeaderWithoutANumberRefusesEveryRinAndTheSearchFindsNobody) {
  const struct {
    const char* damage;
    Damage apply;
    const char* highestShown;
  } cases[] = {
      {"letters", [](const Folder& f) { OverwriteHighestRin(f / kIndividual, " no digits"); },
       " 0 "},
      {"an empty file", [](const Folder& f) { CutFile(f / kIndividual, 0); }, " 0 "},
      {"a minus sign", [](const Folder& f) { OverwriteHighestRin(f / kIndividual, "  -7"); },
       "-7 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Write(ThreeGenerations());
    c.apply(folder.Path());
    StartOnDriveA();
    for (const char* rin : {"1", "0"}) {
      Choose('1');
      TypeLine(rin);
      ExpectPrompt(18, std::string("RINs must be between 1 and") + c.highestShown + ".  Hit <Enter>");
    }
    Choose('2');
    screen.Key(platform::kKeyF1);  // an empty form, which every individual would match
    ExpectPrompt(23, "No match found.  Hit <Enter>");
    ExpectStartMenuOverBaseScreen();
    LeaveProgram();
    Run();
  }
}

TEST_F(DamagedDialogueTest, ARinPastTheEndOfTheFileIsShownEmptyAndHasNoParents) {
  for (const char* rin : {"8", "2147483647"}) {
    SCOPED_TRACE(rin);
    Write(ThreeGenerations());
    OverwriteHighestRin(folder.Path() / kIndividual, "2147483647");
    StartOnDriveA();
    AcceptRin(rin, [] { ExpectFormEmptyBut(); });
    ExpectPrompt(23, "Individual has no parents.  Hit <Enter>");
    ExpectStartMenuOverBaseScreen();
    LeaveProgram();
    Run();
  }
}

TEST_F(DamagedDialogueTest, ParentsThatCannotBeReadGiveTheNoParentsReport) {
  const struct {
    const char* damage;
    Damage apply;
  } cases[] = {
      {"an empty marriage file", [](const Folder& f) { CutFile(f / kMarriage, 0); }},
      {"the marriage file cut after its header",
       [](const Folder& f) { CutFile(f / kMarriage, paf::kMarriageRecordSize); }},
      {"parents' marriage -1", [](const Folder& f) {
         PatchIndividual(f, 1, [](paf::IndividualRecord& r) { r.parentMarriage = -1; });
       }},
      {"parents' marriage -32768", [](const Folder& f) {
         PatchIndividual(f, 1, [](paf::IndividualRecord& r) { r.parentMarriage = -32768; });
       }},
      {"parents' marriage 32767", [](const Folder& f) {
         PatchIndividual(f, 1, [](paf::IndividualRecord& r) { r.parentMarriage = 32767; });
       }},
      {"partners -2 and 32767", [](const Folder& f) {
         OverwriteBytes(f / kMarriage, paf::kMarriageRecordSize, std::string("\xFE\xFF\xFF\x7F", 4));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Write(ThreeGenerations());
    c.apply(folder.Path());
    StartOnDriveA();
    AcceptRin("1");
    Choose('1');  // to the screen only
    ExpectPrompt(2, "There are no parents for RIN 1   Hit <Enter>");
    ExpectStartMenuOverBaseScreen();
    LeaveProgram();
    Run();
  }
}

TEST_F(DamagedDialogueTest, AncestorsWithDamagedParentsEndTheirLines) {
  dbwriter::DatabaseSpec db = ThreeGenerations();
  db.individuals[1].parentMarriage = -3;     // RIN 2
  db.individuals[2].parentMarriage = 32767;  // RIN 3
  Write(db);
  StartOnDriveA();
  AcceptRin("1");
  Choose('1');
  screen.Call([] {
    ExpectText(2, 1, "   Generation #  2 has      2 for 100.000000 percent out of             2");
    ExpectText(4, 1, "                   Generation # 2 is the last generation.");
  });
  Enter();
  LeaveProgram();
  Run();
}

TEST_F(DamagedDialogueTest, NameNumbersOutsideTheNameFileShowNoText) {
  Write(ThreeGenerations());
  PatchIndividual(folder.Path(), 1, [](paf::IndividualRecord& r) {
    r.surname = -3;
    r.given1 = 32767;
    r.given2 = 500;  // past the end of the name file
    r.nameTitle = -32768;
    r.birthPlace1 = -1;
    r.deathPlace4 = 32767;
  });
  StartOnDriveA();
  AcceptRin("1", [] {
    ExpectFormEmptyBut({5});  // Given3 alone has a sound number
    ExpectText(4, 36, "Ann ");
  });
  Choose('1');
  // The heading: an empty surname and two empty given names before Ann.
  screen.Call([] { ExpectText(1, 33, ",   Ann RIN: 1"); });
  Enter();
  LeaveProgram();
  Run();
}

}  // namespace
}  // namespace kinreach::damaged
