// One individual written into the drawn form: every text at its field's
// input position, the sex code as stored, dates as decoded.
#include "driver/database_failure.h"
#include "search/individual_display.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dbwriter/database_writer.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "search/search_form.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::search {
namespace {

using platform::MemoryBackend;

// The fixture sets the start folder to the scratch folder and writes the database there, and Show
// then opens it under this drive name. The tests therefore need this path to lead to that same
// folder.
constexpr std::string_view kDirectory = "A:";

// Fills names, sex, title and all four events, so every input position on the form has a source.
// Dates go in as typed, in capitals, and each place is one text whose comma-separated parts land
// in separate fields: "Exeter, Devon, England" fills three and leaves the fourth empty.
dbwriter::IndividualSpec EveryField() {
  dbwriter::IndividualSpec person;
  person.rin = 1;
  person.surname = "Ashcombe";
  person.given1 = "Harold";
  person.given2 = "Edwin";
  // The last byte is a small e acute in code page 437, so the display must pass bytes above 0x7F
  // through unchanged.
  person.given3 = "Ren\x82";
  person.title = "Dr";
  person.sex = 'M';
  person.birth = {"ABT 21 MAY 1935", "Ashcombe, Devon, England, Europe"};
  person.christening = {"2 JUN 1935", "St Mary's, Exeter, Devon, England"};
  person.death = {"4 APR 1999", "Exeter, Devon, England"};
  person.burial = {"BEF 1 JAN 2000", "Topsham, Exeter, Devon, England"};
  return person;
}

// Given2, Given3, title and every event stay unset, which lets the test check that empty fields
// leave the form blank.
dbwriter::IndividualSpec DeletedWithoutGiven2() {
  dbwriter::IndividualSpec person;
  person.rin = 2;
  person.surname = "Quill";
  person.given1 = "Margaret";
  person.sex = dbwriter::kDeletedSex;
  return person;
}

class IndividualDisplayTest : public ::testing::Test {
 protected:
  // The check is EXPECT, since a fatal ASSERT returns from its function and cannot be used in a
  // constructor.
  IndividualDisplayTest() {
    platform::SetStartFolder(folder.Path().string());
    std::string error;
    EXPECT_TRUE(dbwriter::WriteDatabase({{EveryField(), DeletedWithoutGiven2()}, {}, {}}, folder.Path().string(), error))
        << error;
  }

  // Colours come first so that the form is drawn in them, and the form comes before the
  // individual, whose texts are laid over it. The record is read back from the written files, not
  // taken from the spec.
  void Show(paf::Rin rin) {
    platform::SetColours(7, 1);
    DrawSearchForm();
    paf::Database database(std::string{kDirectory}, driver::StopOnDatabaseFailure);
    paf::ReadIndividual(database, rin, record);
    ShowIndividual(database, record);
  }

  test_support::ScratchFolder folder;
  MemoryBackend screen;
  paf::IndividualRecord record;
};

// Rows and columns count from 1, as the form's own positions do.
struct Placed {
  int row;
  int column;
  std::string_view text;
};

TEST_F(IndividualDisplayTest, EveryFieldAtItsInputPosition) {
  Show(1);
  const Placed expected[] = {
      {3, 10, "Ashcombe"},  {3, 36, "Harold"},  {3, 59, "M"},          {4, 9, "Edwin"},    {4, 36, "Ren\x82"},
      {4, 61, "Dr"},        {6, 13, "ABT  21 May 1935"},                {7, 9, "Ashcombe"}, {7, 44, "Devon"},
      {8, 9, "England"},    {8, 44, "Europe"},  {10, 19, " 2 Jun 1935"}, {11, 9, "St Mary's"}, {11, 44, "Exeter"},
      {12, 9, "Devon"},     {12, 44, "England"}, {14, 13, " 4 Apr 1999"}, {15, 9, "Exeter"},  {15, 44, "Devon"},
      {16, 9, "England"},   {16, 44, ""},       {18, 14, "BEF  1 Jan 2000"}, {19, 9, "Topsham"}, {19, 44, "Exeter"},
      {20, 9, "Devon"},     {20, 44, "England"},
  };
  for (const Placed& placed : expected) {
    SCOPED_TRACE(std::to_string(placed.row) + "," + std::to_string(placed.column));
    // The text, and a blank after it: nothing else was written there.
    const std::string shown = MemoryBackend::ShownText(placed.row, placed.column, placed.text.size() + 1);
    EXPECT_EQ(shown, std::string(placed.text) + " ");
    // This looks at the second cell. For a one-letter text such as M at 3,59 that is the blank in
    // column 60, which must carry the form's colours too.
    EXPECT_EQ(platform::CellAt(platform::ShownPage(), placed.row, placed.column + 1).attribute,
              platform::MakeAttribute(7, 1));
  }
  // The labels are untouched.
  EXPECT_EQ(MemoryBackend::ShownRow(3).substr(0, 9), "Surname: ");
  // The label and its blank fill columns 1 to 18, right up to the date's input column, 19.
  EXPECT_EQ(MemoryBackend::ShownRow(10).substr(0, 18), "Christening date: ");
}

TEST_F(IndividualDisplayTest, DeletedIndividualShowsDAndEmptyNamesShowNothing) {
  Show(2);
  // The label takes columns 54 to 58, so the code itself stands in 59.
  EXPECT_EQ(MemoryBackend::ShownText(3, 54, 6), "Sex: D");
  EXPECT_EQ(MemoryBackend::ShownText(3, 10, 6), "Quill ");
  EXPECT_EQ(MemoryBackend::ShownRow(4),
            "Given2:                    Given3:                   Title:                     ");
  // The label and its blank end at column 12. Columns 13 to 20 must stay blank when no birth date
  // is stored.
  EXPECT_EQ(MemoryBackend::ShownText(6, 1, 20), "Birth date:         ");
}

// A decoded date that begins with a blank shows its first digit one column
// to the right of the field's input column, where the typed date starts.
TEST_F(IndividualDisplayTest, DateWithLeadingBlankStartsOneColumnRight) {
  Show(1);
  EXPECT_EQ(MemoryBackend::ShownText(14, 12, 3), "  4");
  EXPECT_EQ(MemoryBackend::ShownText(10, 18, 3), "  2");
}

}  // namespace
}  // namespace kinreach::search
