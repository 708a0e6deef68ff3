// What the readers give for damaged files: a marriage file cut short or
// empty, marriage numbers no sound individual record holds, RINs far past
// the end of the individual file, and how many records a cut file holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dbwriter/database_writer.h"
#include "driver/database_failure.h"
#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"
#include "tests/damaged/file_surgery.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::damaged {
namespace {

constexpr std::string_view kDirectory = "A:";

class DamagedFilesTest : public ::testing::Test {
 protected:
  DamagedFilesTest() { platform::SetStartFolder(folder.Path().string()); }

  // RINs 1 to 3; marriage 1 of RINs 2 and 3, marriage 2 of 5 and 6.
  void WriteSmallDatabase() {
    dbwriter::DatabaseSpec db;
    for (std::int32_t rin = 1; rin <= 3; ++rin) {
      dbwriter::IndividualSpec person;
      person.rin = rin;
      person.surname = "KIN";
      person.parentMarriage = rin == 1 ? 1 : 0;
      db.individuals.push_back(person);
    }
    db.marriages = {{1, 2, 3}, {2, 5, 6}};
    std::string error;
    ASSERT_TRUE(dbwriter::WriteDatabase(db, folder.Path().string(), error)) << error;
  }
  std::filesystem::path File(std::string_view name) const { return folder.Path() / std::string(name); }

  test_support::ScratchFolder folder;
  platform::MemoryBackend screen;
  paf::Database database_{std::string(kDirectory), driver::StopOnDatabaseFailure};
};

TEST_F(DamagedFilesTest, MarriagesTheFileDoesNotHoldHaveNoPartners) {
  const struct {
    const char* damage;
    std::uintmax_t fileSize;  // the marriage file cut to this length
    std::int16_t number;
    std::int16_t firstPartner, secondPartner;
  } cases[] = {
      {"a sound marriage, for comparison", 3 * 28, 2, 5, 6},
      {"the file ends after the first partner", 28 + 2, 1, 2, 0},
      {"the file ends inside the first partner", 28 + 1, 1, 2, 0},
      {"the file holds the header only", 28, 1, 0, 0},
      {"the file is empty", 0, 1, 0, 0},
      {"the highest number, far past the end", 3 * 28, 32767, 0, 0},
      {"number 0, the header's place", 3 * 28, 0, 0, 0},
      {"a negative number", 3 * 28, -1, 0, 0},
      {"the lowest number", 3 * 28, -32768, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    WriteSmallDatabase();
    // The header made to look like a marriage of RINs 2 and 3, so that a
    // number below 1 that read it would give partners.
    OverwriteBytes(File(paf::kMarriageFileName), 0, std::string("\x02\x00\x03\x00", 4));
    CutFile(File(paf::kMarriageFileName), c.fileSize);
    paf::MarriageRecord marriage;
    marriage.firstPartner = marriage.secondPartner = 99;  // every field is overwritten
    paf::ReadMarriage(database_, c.number, marriage);
    EXPECT_EQ(marriage.firstPartner, c.firstPartner);
    EXPECT_EQ(marriage.secondPartner, c.secondPartner);
    if (c.secondPartner == 0 && c.firstPartner == 0) {
      EXPECT_EQ(marriage, paf::MarriageRecord{});
    }
  }
}

TEST_F(DamagedFilesTest, RinsFarPastTheEndReadAsEmptyRecords) {
  WriteSmallDatabase();
  OverwriteHighestRin(File(paf::kIndividualFileName), "2147483647");
  ASSERT_EQ(paf::ReadHighestRin(database_), INT32_MAX);
  for (const paf::Rin rin : {4, 46'684'428, INT32_MAX}) {  // the record of 46 684 428 lies past 4 GiB
    paf::IndividualRecord record;
    record.surname = 5;
    paf::ReadIndividual(database_, rin, record);
    EXPECT_EQ(record, paf::IndividualRecord{}) << "RIN " << rin;
  }
}

TEST_F(DamagedFilesTest, TheLastRinInTheFileCountsARecordCutShort) {
  WriteSmallDatabase();
  const struct {
    std::uintmax_t fileSize;
    paf::Rin lastRin;
  } cases[] = {
      {0, 0}, {21, 0}, {92, 0}, {93, 1}, {184, 1}, {185, 2}, {4 * 92, 3},
  };
  for (const auto& c : cases) {
    CutFile(File(paf::kIndividualFileName), c.fileSize);
    EXPECT_EQ(paf::LastRinInFile(database_), c.lastRin) << c.fileSize << " bytes";
  }
}

}  // namespace
}  // namespace kinreach::damaged
