// A report run through the whole dialogue, and the refusal of a starting
// individual whose ancestry loops.
#include <gtest/gtest.h>

#include "tests/driver/dialogue_fixture.h"

namespace kinreach::driver::test {
namespace {

using test_support::ReadBytes;

class ReportDialogueTest : public DialogueTest {};

TEST_F(ReportDialogueTest, ReportToTheDefaultFileThroughTheMenus) {
  WriteFamily();
  StartOnDriveA();
  KnowRin("1", 'y');
  Choose('3');
  Enter();  // the default name: PRINT.DAT in the database folder
  screen.Call([&] { EXPECT_TRUE(platform::FileExists("A:PRINT.DAT")); });
  screen.Key('x');  // the final key
  LeaveProgram();
  Run();
  const std::string heading = "KIN, Person1 RIN: 1";
  EXPECT_EQ(ReadBytes(folder / "PRINT.DAT"),
            std::string(40 - heading.size() / 2, ' ') + heading + "\r\n" +
                "   Generation #  2 has      2 for 100.000000 percent out of             2\r\n"
                "\r\n"
                "                   Generation # 2 is the last generation.\r\n"
                "                   There are no entries in generation # 3 \r\n");
  EXPECT_EQ(folder.Names().count("KR01.LST"), 0u);
}

TEST_F(ReportDialogueTest, LoopingAncestryIsRefusedNamingARinOnTheLoop) {
  dbwriter::DatabaseSpec db = Family();
  db.individuals[1].parentMarriage = 2;  // RIN 2, a parent of 5, becomes a child of 5
  db.marriages.push_back({2, 5, 1});
  std::string error;
  ASSERT_TRUE(dbwriter::WriteDatabase(db, folder.Path().string(), error)) << error;
  StartOnDriveA();
  KnowRin("5", 'y');
  screen.Call([] {
    EXPECT_EQ(platform::MemoryBackend::ShownText(23, 1, 57),
              "Ancestry loops: RIN 5 is its own ancestor.  Hit <Enter>  ");
    EXPECT_EQ(ShownAttribute(23, 1), platform::MakeAttribute(14, 4));
  });
  screen.Key(platform::kKeyEnter);
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
  EXPECT_EQ(folder.Names().count("KR01.LST"), 0u);
}

}  // namespace
}  // namespace kinreach::driver::test
