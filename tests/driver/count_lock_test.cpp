// One count at a time in a database folder: the list files have fixed
// names there, so a count holds the folder's lock from its start, once its
// output is chosen, while they exist, and a count that finds the lock
// taken, by a count or by the database writer, is refused; so is the writer
// while a count holds it. A folder that cannot take the list files is
// counted with them in a private folder of the user's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver/list_files.h"
#include "platform/folder_lock.h"
#include "tests/driver/dialogue_fixture.h"

namespace kinreach::driver::test {
namespace {

using platform::MemoryBackend;

constexpr std::string_view kBusy = "Another count is running in this database folder.  Hit <Enter>";

// An environment variable set for as long as this lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class CountLockTest : public DialogueTest {
 protected:
  bool ListFilesThere() const {
    for (const std::string& name : folder.Names()) {
      if (name.rfind("KR0", 0) == 0) return true;
    }
    return false;
  }
};

// The refusal comes as the count starts, after the output menu, and before
// a report file's name is asked: an existing file stays as it was.
TEST_F(CountLockTest, ACountFindingTheFolderLockedIsRefusedAsItStarts) {
  WriteFamily();
  folder.Write("PRINT.DAT", "an earlier report\r\n");
  platform::FolderLock writer;  // as the database writer takes it, by the folder's Linux path
  ASSERT_TRUE(writer.TryLockFolder(folder.Path()));
  ASSERT_TRUE(writer.Held());
  StartOnDriveA();
  for (const char destination : {'1', '3'}) {
    KnowRin("5", 'y');
    AtMenu([] { ExpectMenuShown(kOutputMenu); });  // the lock is not looked at before
    Choose(destination);
    screen.Call([] {
      EXPECT_EQ(MemoryBackend::ShownRow(23), Padded(kBusy, 80));
      EXPECT_EQ(ShownAttribute(23, 1), platform::MakeAttribute(14, 4));
      EXPECT_EQ(MemoryBackend::ShownScreen().find("Location and name of file"), std::string::npos);
    });
    Enter();
    ExpectStartMenuOverBaseScreen();
  }
  LeaveProgram();
  Run();
  EXPECT_FALSE(ListFilesThere());
  EXPECT_EQ(folder.ReadFile("PRINT.DAT"), std::vector<std::uint8_t>({'a', 'n', ' ', 'e', 'a', 'r', 'l', 'i', 'e', 'r',
                                                                     ' ', 'r', 'e', 'p', 'o', 'r', 't', '\r', '\n'}));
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
  Choose('1');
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
  AtMenu([] {  // a program at the output menu does not stop another count
    platform::FolderLock other;
    EXPECT_TRUE(other.TryLock("A:"));
    EXPECT_TRUE(other.Held());
  });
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

// A database folder this user cannot write, such as an installed sample:
// the count runs with its list files and their lock in a private folder
// under $XDG_RUNTIME_DIR, mode 0700, which goes with them after the final
// key; nothing is written in the database folder. The disk check looks at
// the private folder's file system.
TEST_F(CountLockTest, AReadOnlyFolderIsCountedWithTheListFilesInAPrivateFolder) {
  WriteFamily();
  test_support::ScratchFolder runtime;
  if (geteuid() == 0) {
    ASSERT_EQ(chown(runtime.Path().c_str(), 65534, 65534), 0);  // the user BoundByPermissions becomes
  }
  const ScopedVariable xdg("XDG_RUNTIME_DIR", runtime.Path().string());
  const BoundByPermissions user(folder.Path());
  ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
  EXPECT_EQ(ListFilesFileSystem("A:", false), runtime.Path().string());
  const std::set<std::string> database = folder.Names();
  StartOnDriveA();
  KnowRin("5", 'y');
  Choose('1');
  screen.Call([&] {
    EXPECT_EQ(MemoryBackend::ShownRow(2).substr(0, 30), "   Generation #  2 has      2 ");
    EXPECT_EQ(folder.Names(), database);
    const std::set<std::string> made = runtime.Names();
    ASSERT_EQ(made.size(), 1u);
    const std::string privateFolder = *made.begin();
    EXPECT_EQ(privateFolder.rfind("kinreach-", 0), 0u) << privateFolder;
    struct stat status {};
    ASSERT_EQ(stat((runtime / privateFolder).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, geteuid());
    const std::set<std::string> files = runtime.Names(privateFolder);
    EXPECT_TRUE(files.count(".kinreach.lock") == 1 && files.count("KR01.LST") == 1) << files.size();
    platform::FolderLock other;  // the lock follows the list files
    EXPECT_FALSE(other.TryLockFolder(runtime / privateFolder));
  });
  Enter();
  AtMenu([&] { EXPECT_TRUE(runtime.Names().empty()); });
  LeaveProgram();
  Run();
  ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
}

}  // namespace
}  // namespace kinreach::driver::test
