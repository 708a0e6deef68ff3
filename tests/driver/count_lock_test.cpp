// One count at a time in a database folder: the list files have fixed
// names there, so a count holds the folder's lock while they exist, and a
// count that finds the lock taken, by a count or by the database writer, is
// refused; so is the writer while a count holds it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// For as long as it lives, the test runs as a user whom the folder's
// permissions bind: root is not bound by them, so a test run as root acts as
// the user "nobody" and gives it the folder.
class BoundByPermissions {
 public:
  explicit BoundByPermissions(const std::filesystem::path& folder) {
    if (geteuid() != 0) return;
    EXPECT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(seteuid(kNobody), 0);
    changed_ = true;
  }
  ~BoundByPermissions() {
    if (changed_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  BoundByPermissions(const BoundByPermissions&) = delete;
  BoundByPermissions& operator=(const BoundByPermissions&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool changed_ = false;
};

// A folder that can be written but not read (mode 0333) is locked as any
// other: a second count there is refused, not let in without a lock.
TEST_F(CountLockTest, AFolderThatCannotBeReadIsLockedAsAnyOther) {
  WriteFamily();
  const BoundByPermissions user(folder.Path());
  ASSERT_EQ(chmod(folder.Path().c_str(), 0333), 0);
  platform::FolderLock otherCount;
  ASSERT_TRUE(otherCount.TryLock("A:"));
  EXPECT_TRUE(otherCount.Held());
  StartOnDriveA();
  KnowRin("5", 'y');
  screen.Call([] { EXPECT_EQ(MemoryBackend::ShownRow(23), Padded(kBusy, 80)); });
  Enter();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
  otherCount.Unlock();
  ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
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
