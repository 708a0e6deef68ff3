// One count at a time in a database folder: the list files have fixed
// names there, so a count holds the folder's lock while they exist, and a
// count that finds the lock taken, by a count or by the database writer, is
// refused; so is the writer while a count holds it.
#include <gtest/gtest.h>

#include <string>

#include "platform/folder_lock.h"
#include "tests/driver/dialogue_fixture.h"

namespace kinreach::driver::test {
namespace {

using platform::MemoryBackend;

constexpr std::string_view kBusy = "Another count is running in this database folder.  Hit <Enter>";

class CountLockTest : public DialogueTest {
 protected:
  bool ListFilesThere() const {
    for (const std::string& name : folder.Names()) {
      if (name.rfind("KR0", 0) == 0) return true;
    }
    return false;
  }
};

TEST_F(CountLockTest, ACountFindingTheFolderLockedIsRefused) {
  WriteFamily();
  platform::FolderLock writer;  // as the database writer takes it, by the folder's Linux path
  ASSERT_TRUE(writer.TryLockFolder(folder.Path()));
  ASSERT_TRUE(writer.Held());
  StartOnDriveA();
  KnowRin("5", 'y');
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownRow(23), Padded(kBusy, 80));
    EXPECT_EQ(ShownAttribute(23, 1), platform::MakeAttribute(14, 4));
  });
  Enter();
  ExpectStartMenuOverBaseScreen();  // no output-destination menu came
  LeaveProgram();
  Run();
  EXPECT_FALSE(ListFilesThere());
}

TEST_F(CountLockTest, TheLockIsHeldWhileTheListFilesExistAndLetGoAfter) {
  WriteFamily();
  StartOnDriveA();
  KnowRin("5", 'y');
  Choose('1');
  screen.Call([this] {  // the report's final key: the list files are there
    EXPECT_TRUE(ListFilesThere());
    platform::FolderLock second;
    EXPECT_FALSE(second.TryLock("A:"));
    std::string error;
    EXPECT_FALSE(dbwriter::WriteDatabase({}, folder.Path(), error));
    EXPECT_EQ(error, folder.Path().string() + ": another program is writing or counting in this database folder");
  });
  Enter();
  AtMenu([this] {
    EXPECT_FALSE(ListFilesThere());
    platform::FolderLock second;
    EXPECT_TRUE(second.TryLock("A:"));
    EXPECT_TRUE(second.Held());
  });
  LeaveProgram();
  Run();
}

}  // namespace
}  // namespace kinreach::driver::test
