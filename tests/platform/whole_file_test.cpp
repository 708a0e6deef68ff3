#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/scratch_folder.h"

namespace kinreach::platform {
namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::ScratchFolder;

// Until it is committed the old file stands, with the new bytes in a
// temporary beside it; a replacement given up takes its temporary away.
TEST(FileReplacementTest, TheOldFileStandsUntilTheCommit) {
  ScratchFolder folder;
  const std::string file = folder / "map.tsv";
  folder.Write("map.tsv", "old");
  std::string error;
  {
    FileReplacement abandoned;
    ASSERT_TRUE(abandoned.Prepare(file, "abandoned", error)) << error;
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(folder.Names().size(), 2u);
  }
  EXPECT_EQ(folder.Names(), std::set<std::string>{"map.tsv"});
  EXPECT_EQ(ReadBytes(file), "old");

  FileReplacement committed;
  ASSERT_TRUE(committed.Prepare(file, "new", error)) << error;
  ASSERT_TRUE(committed.Commit(error)) << error;
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"map.tsv"});

  const std::string longest(255, 'n');  // the longest name a file may have
  ASSERT_TRUE(WriteWholeFile(folder / longest, "long", error)) << error;
  EXPECT_EQ(ReadBytes(folder / longest), "long");
}

// A link is followed and the file it names replaced; a device, which has
// no folder of its own to hold a temporary, is written straight.
TEST(FileReplacementTest, LinksAreFollowedAndDevicesWrittenStraight) {
  ScratchFolder folder;
  folder.Write("charts/chart.svg", "old");
  fs::create_symlink("charts/chart.svg", folder.Path() / "link.svg");
  std::string error;
  ASSERT_TRUE(WriteWholeFile(folder / "link.svg", "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.svg"));
  EXPECT_EQ(ReadBytes(folder / "charts/chart.svg"), "new");
  EXPECT_EQ(folder.Names("charts"), std::set<std::string>{"chart.svg"});

  const fs::file_status null = fs::status("/dev/null");
  ASSERT_TRUE(WriteWholeFile("/dev/null", "discarded", error)) << error;
  EXPECT_EQ(fs::status("/dev/null").type(), null.type());
  EXPECT_FALSE(WriteWholeFile("/dev/full", "no room", error));
  EXPECT_EQ(error, "No space left on device");
}

}  // namespace
}  // namespace kinreach::platform
