// The reading of the file a tools program is given: every byte as it
// stands, a regular file only, within a limit.
#include "programs/common/tool_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace kinreach::programs {
namespace {

std::string Large() {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

// The reading of the file a program is given: a regular file whole, up to
// a limit; anything else refused, before it is read and without waiting.
TEST(ToolProgramTest, AnInputFileIsARegularFileWithinTheLimit) {
  test_support::ScratchFolder folder;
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
  for (const Case& c : cases) {
    std::string bytes = "left over", error;
    EXPECT_EQ(ReadInputFile(c.path, c.mostBytes, bytes, error), c.bytes.has_value()) << c.path;
    if (c.bytes) {
      EXPECT_EQ(bytes, *c.bytes) << c.path;
    } else {
      EXPECT_EQ(error, c.error) << c.path;
      EXPECT_EQ(bytes, "left over") << c.path;
    }
  }
}

}  // namespace
}  // namespace kinreach::programs
