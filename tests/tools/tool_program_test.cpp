// The reading of the file a tools program is given: every byte as it
// stands, whatever its size, and a name that is no file.
#include "tools/tool_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace kinreach::tools {
namespace {

std::string Large() {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

TEST(ToolProgramTest, AFileReadsWholeAndAsItStands) {
  struct Case {
    const char* name;
    std::optional<std::string> written;  // none: nothing of that name is written
    bool reads;
    std::string bytes;
  };
  const char kBinary[] = "0 HEAD\r\n\0\x1A\xFF\xE8u\n";  // a NUL, a DOS end of file, high bytes
  const std::string binary(kBinary, sizeof kBinary - 1);
  const std::vector<Case> cases = {
      {"binary.ged", binary, true, binary},
      {"empty.txt", std::string(), true, ""},
      {"large.ged", Large(), true, Large()},
      {"missing.txt", std::nullopt, false, ""},
  };
  test_support::ScratchFolder folder;
  for (const Case& c : cases) {
    if (c.written) folder.WriteFile(c.name, std::vector<std::uint8_t>(c.written->begin(), c.written->end()));
    std::string bytes = "left over";
    EXPECT_EQ(ReadWholeFile((folder / "") + c.name, bytes), c.reads) << c.name;
    if (c.reads) {
      EXPECT_EQ(bytes, c.bytes) << c.name;
    }
  }
}

// The database maker reads a folder given as its description this way, as
// an empty description; the importer refuses a folder before it reads.
TEST(ToolProgramTest, AFolderReadsAsNoBytes) {
  test_support::ScratchFolder folder;
  std::filesystem::create_directory((folder / "sub"));
  std::string bytes = "left over";
  EXPECT_TRUE(ReadWholeFile((folder / "sub"), bytes));
  EXPECT_EQ(bytes, "");
}

}  // namespace
}  // namespace kinreach::tools
