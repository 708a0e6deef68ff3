// Files written whole and read back in blocks: the bytes come back as they
// went, a read that comes back short is the end and costs no read of its
// own, and failures come back as the system's reasons.
#include "platform/block_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"

namespace kinreach::platform {
namespace {

// Everything that was read, block by block, and how many reads it took.
struct ReadBack {
  std::string bytes;
  int reads = 0;
};

ReadBack ReadInBlocks(const std::string& path, std::size_t block) {
  BlockFileReader reader;
  std::string error;
  ReadBack back;
  EXPECT_TRUE(reader.Open(path, error)) << error;
  std::string room(block, '\0');
  while (!reader.AtEnd()) {
    std::size_t got = 0;
    EXPECT_TRUE(reader.Read(room.data(), room.size(), got, error)) << error;
    back.bytes.append(room.data(), got);
    if (++back.reads > 1000) break;
  }
  std::size_t got = 1;
  EXPECT_TRUE(reader.Read(room.data(), room.size(), got, error));  // at the end, nothing more
  EXPECT_EQ(got, 0u);
  return back;
}

TEST(BlockFilesTest, BytesComeBackAsWrittenAndAShortReadIsTheEnd) {
  const struct {
    const char* what;
    std::size_t size;
    std::size_t block;
    int reads;
  } cases[] = {
      {"empty", 0, 16, 1},
      {"shorter than a block", 10, 16, 1},
      {"one block exactly: the end takes a read of nothing", 16, 16, 2},
      {"blocks and a part", 40, 16, 3},
  };
  test_support::ScratchFolder folder;
  for (const auto& c : cases) {
    std::string bytes;
    for (std::size_t i = 0; i < c.size; ++i) bytes.push_back(static_cast<char>(i * 37 + 1));
    const std::string path = folder / "KR01.LST";
    BlockFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Create(path, error)) << error;
    ASSERT_TRUE(writer.Write(bytes.data(), bytes.size() / 2, error)) << error;
    ASSERT_TRUE(writer.Write(bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2, error)) << error;
    ASSERT_TRUE(writer.Close(error)) << error;
    const ReadBack back = ReadInBlocks(path, c.block);
    EXPECT_EQ(back.bytes, bytes) << c.what;
    EXPECT_EQ(back.reads, c.reads) << c.what;
    EXPECT_TRUE(DeleteFileAt(path)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
  }
}

TEST(BlockFilesTest, FailuresGiveTheSystemsReason) {
  test_support::ScratchFolder folder;
  std::string error;
  BlockFileReader reader;
  EXPECT_FALSE(reader.Open(folder / "none", error));
  EXPECT_EQ(error, "No such file or directory");
  char room[4];
  std::size_t got = 1;
  EXPECT_FALSE(reader.Read(room, sizeof room, got, error));
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(error, "The file is not open");

  folder.MakeFolder("KR02.LST");
  BlockFileWriter writer;
  EXPECT_FALSE(writer.Create(folder / "KR02.LST", error));
  EXPECT_EQ(error, "Is a directory");
  EXPECT_FALSE(writer.Write("1", 1, error));
  EXPECT_EQ(error, "The file is not open");
  EXPECT_FALSE(DeleteFileAt(folder / "none"));

  if (std::filesystem::exists("/dev/full")) {
    ASSERT_TRUE(writer.Create("/dev/full", error)) << error;
    EXPECT_FALSE(writer.Write("12", 2, error));
    EXPECT_EQ(error, "No space left on device");
  }
}

}  // namespace
}  // namespace kinreach::platform
