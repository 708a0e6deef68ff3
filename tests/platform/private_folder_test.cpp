// The private folder a count's list files go to when the database's folder
// cannot take them: where it is made, its mode, and that it goes with what
// is in it, however the program ends.
#include "platform/private_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/removal_on_exit.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::platform {
namespace {

namespace fs = std::filesystem;

// The two variables set (or unset, for nullopt) while this lives.
class Environment {
 public:
  Environment(std::optional<std::string> runtime, std::optional<std::string> temporary) {
    Keep("XDG_RUNTIME_DIR", runtime, old_[0]);
    Keep("TMPDIR", temporary, old_[1]);
  }
  ~Environment() {
    Put("XDG_RUNTIME_DIR", old_[0]);
    Put("TMPDIR", old_[1]);
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  static void Keep(const char* name, const std::optional<std::string>& value, std::optional<std::string>& old) {
    if (const char* was = std::getenv(name)) old = was;
    Put(name, value);
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> old_[2];
};

TEST(PrivateFolderTest, TheParentIsTheFirstUsableOfTheRuntimeFolderTheTemporaryFolderAndTmp) {
  test_support::ScratchFolder runtime;
  test_support::ScratchFolder temporary;
  const std::string missing = runtime / "missing";
  const struct {
    std::optional<std::string> runtime, temporary;
    std::string parent;
  } cases[] = {
      {runtime.Path().string(), temporary.Path().string(), runtime.Path().string()},
      {std::nullopt, temporary.Path().string(), temporary.Path().string()},
      {missing, temporary.Path().string(), temporary.Path().string()},
      {"relative", temporary.Path().string(), temporary.Path().string()},
      {std::nullopt, std::nullopt, "/tmp"},
      {missing, missing, "/tmp"},
  };
  for (const auto& c : cases) {
    const Environment environment(c.runtime, c.temporary);
    EXPECT_EQ(PrivateFolderParent(), c.parent)
        << c.runtime.value_or("(unset)") << " " << c.temporary.value_or("(unset)");
  }
}

TEST(PrivateFolderTest, AFolderOfModeSevenHundredThatGoesWithItsFiles) {
  test_support::ScratchFolder runtime;
  const Environment environment(runtime.Path().string(), std::nullopt);
  std::string path;
  {
    PrivateFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Make(error)) << error;
    path = folder.Path();
    EXPECT_EQ(fs::path(path).parent_path(), runtime.Path());
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    runtime.Write(fs::path(path).filename().string() + "/KR01.LST", " 2 \r\n");
  }
  EXPECT_FALSE(fs::exists(path));
}

// On the way out the latest registered go first: the files made in the
// folder, then the folder itself. A file forgotten is left alone.
TEST(PrivateFolderTest, AWayOutRemovesTheFilesInTheFolderAndThenTheFolder) {
  test_support::ScratchFolder scratch;
  const std::string folder = scratch / "private";
  scratch.MakeFolder("private");
  RemoveFolderOnExitAtPath(folder);
  for (const char* name : {"KR01.LST", "KR02.LST", "kept"}) {
    scratch.Write(std::string("private/") + name, "x");
    RemoveOnExitAtPath(folder + "/" + name);
  }
  ForgetRemoval(folder + "/kept");
  RemoveRegisteredFiles();
  EXPECT_EQ(scratch.Names("private"), std::set<std::string>({"kept"}));  // so the folder stays
  fs::remove(folder + "/kept");
  RemoveRegisteredFiles();
  EXPECT_FALSE(fs::exists(folder));
  ForgetRemovals();
}

}  // namespace
}  // namespace kinreach::platform
