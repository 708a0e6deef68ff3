#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

std::string Large() {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

// The reading of the file a program is given: a regular file whole, up to
// a limit; anything else refused, before it is read and without waiting.
TEST(ReadWholeFileTest, AFileReadIsARegularFileWithinTheLimit) {
  ScratchFolder folder;
  const std::string dir = folder / "";
  const char kBinary[] = "0 HEAD\r\n\0\x1A\xFF\n";
  const std::string binary(kBinary, sizeof kBinary - 1);
  folder.Write("binary.ged", binary);
  folder.Write("empty.ged", "");
  folder.Write("large.ged", Large());
  folder.MakeFolder("folder.ged");
  ASSERT_EQ(::mkfifo((dir + "fifo.ged").c_str(), 0600), 0) << std::strerror(errno);
  {
    std::ofstream sparse(dir + "sparse.ged", std::ios::binary);
  }
  std::filesystem::resize_file(dir + "sparse.ged", kMostInputBytes + 1);  // a hole: no disk used
  struct Case {
    std::string path;
    std::uint64_t mostBytes;
    std::optional<std::string> bytes;  // none: refused
    std::string error;
  };
  const std::vector<Case> cases = {
      {dir + "binary.ged", kMostInputBytes, binary, ""},
      {dir + "empty.ged", kMostInputBytes, "", ""},
      {dir + "large.ged", kMostInputBytes, Large(), ""},
      {dir + "large.ged", 200000, Large(), ""},  // exactly at the limit
      {dir + "large.ged", 199999, std::nullopt, "larger than 199999 bytes"},
      {dir + "large.ged", 64 * 1024, std::nullopt, "larger than 64 KiB"},
      {dir + "binary.ged", 0, std::nullopt, "larger than 0 bytes"},
      {dir + "sparse.ged", kMostInputBytes, std::nullopt, "larger than 1 GiB"},
      {dir + "missing.ged", kMostInputBytes, std::nullopt, "No such file or directory"},
      {dir + "binary.ged/x", kMostInputBytes, std::nullopt, "Not a directory"},
      {dir + "folder.ged", kMostInputBytes, std::nullopt, "not a regular file"},
      {dir + "fifo.ged", kMostInputBytes, std::nullopt, "not a regular file"},
      {"/dev/zero", kMostInputBytes, std::nullopt, "not a regular file"},
      {"/dev/null", kMostInputBytes, std::nullopt, "not a regular file"},
  };
  // The same file read and viewed: the same bytes, the same refusals, and
  // on a refusal what was read or viewed before is kept.
  WholeFileView before;
  std::string error;
  ASSERT_TRUE(before.Open(dir + "binary.ged", kMostInputBytes, error)) << error;
  for (const Case& c : cases) {
    std::string bytes = "left over";
    error.clear();
    EXPECT_EQ(ReadWholeFile(c.path, c.mostBytes, bytes, error), c.bytes.has_value()) << c.path;
    if (c.bytes) {
      EXPECT_EQ(bytes, *c.bytes) << c.path;
    } else {
      EXPECT_EQ(error, c.error) << c.path;
      EXPECT_EQ(bytes, "left over") << c.path;
    }
    WholeFileView view;
    error.clear();
    EXPECT_EQ(view.Open(c.path, c.mostBytes, error), c.bytes.has_value()) << c.path;
    EXPECT_EQ(view.Bytes(), c.bytes.value_or("")) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_FALSE(before.Open(c.path, c.mostBytes, error) && !c.bytes) << c.path;
    EXPECT_EQ(before.Bytes(), c.bytes.value_or(binary)) << c.path;
    ASSERT_TRUE(before.Open(dir + "binary.ged", kMostInputBytes, error)) << error;
  }
}

// A file whose size says nothing, as those of /proc, is read to its end.
TEST(ReadWholeFileTest, AFileOfNoSizeIsReadToItsEnd) {
  std::string read, error;
  ASSERT_TRUE(ReadWholeFile("/proc/self/status", kMostInputBytes, read, error)) << error;
  WholeFileView view;
  ASSERT_TRUE(view.Open("/proc/self/status", kMostInputBytes, error)) << error;
  EXPECT_TRUE(view.Bytes().starts_with("Name:")) << view.Bytes();
  EXPECT_TRUE(read.starts_with("Name:")) << read;
}

}  // namespace
}  // namespace kinreach::platform
