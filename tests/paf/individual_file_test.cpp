// The individual file reader against files written byte by byte here, so
// that it is checked independently of the database writer.
#include "paf/individual_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/read_failure.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::paf {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kSize = kIndividualRecordSize;

class IndividualFileTest : public ::testing::Test {
 protected:
  IndividualFileTest() { platform::SetStartFolder(folder_.Path()); }

  // A header record of `header` (padded with zero bytes), then `records`.
  void WriteIndividuals(const std::string& header, const std::vector<Bytes>& records = {}) {
    Bytes bytes(kSize, 0);
    std::memcpy(bytes.data(), header.data(), std::min(header.size(), kSize));
    for (const Bytes& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
    folder_.WriteFile("INDIV2.DAT", bytes);
  }

  test_support::ScratchFolder folder_;
  Database database_{"A:", test_support::ThrowOnReadFailure};
};

Bytes Filled(std::uint8_t value) { return Bytes(kSize, value); }

// Byte k of the record holds k + 1, so every field's bytes tell its offset.
Bytes Numbered() {
  Bytes record(kSize);
  for (std::size_t k = 0; k < kSize; ++k) record[k] = static_cast<std::uint8_t>(k + 1);
  return record;
}

std::int16_t NumberedInt16(int offset) { return static_cast<std::int16_t>((offset + 1) | (offset + 2) << 8); }

std::string NumberedText(int offset, std::size_t width) {
  std::string text;
  for (std::size_t i = 0; i < width; ++i) text += static_cast<char>(offset + 1 + static_cast<int>(i));
  return text;
}

template <std::size_t N>
std::string Text(const ByteText<N>& text) {
  return std::string(text.data(), N);
}

TEST_F(IndividualFileTest, EveryFieldIsReadFromItsOffset) {
  WriteIndividuals(" 1", {Numbered()});
  IndividualRecord r;
  ReadIndividual(database_, 1, r);

  const struct {
    const char* name;
    int offset;
    std::int16_t value;
  } numbers[] = {
      {"surname", 0, r.surname},
      {"given1", 2, r.given1},
      {"given2", 4, r.given2},
      {"given3", 6, r.given3},
      {"nameTitle", 8, r.nameTitle},
      {"birthPlace1", 15, r.birthPlace1},
      {"birthPlace2", 17, r.birthPlace2},
      {"birthPlace3", 19, r.birthPlace3},
      {"birthPlace4", 21, r.birthPlace4},
      {"christeningPlace1", 27, r.christeningPlace1},
      {"christeningPlace2", 29, r.christeningPlace2},
      {"christeningPlace3", 31, r.christeningPlace3},
      {"christeningPlace4", 33, r.christeningPlace4},
      {"deathPlace1", 39, r.deathPlace1},
      {"deathPlace2", 41, r.deathPlace2},
      {"deathPlace3", 43, r.deathPlace3},
      {"deathPlace4", 45, r.deathPlace4},
      {"burialPlace1", 51, r.burialPlace1},
      {"burialPlace2", 53, r.burialPlace2},
      {"burialPlace3", 55, r.burialPlace3},
      {"burialPlace4", 57, r.burialPlace4},
      {"extraValue1", 62, r.extraValue1},
      {"extraValue2", 67, r.extraValue2},
      {"extraValue3", 72, r.extraValue3},
      {"extraValue4", 74, r.extraValue4},
      {"extraValue5", 76, r.extraValue5},
      {"parentMarriage", 78, r.parentMarriage},
      {"extraValue6", 90, r.extraValue6},
  };
  for (const auto& field : numbers) EXPECT_EQ(field.value, NumberedInt16(field.offset)) << field.name;

  const struct {
    const char* name;
    int offset;
    std::string value;
  } texts[] = {
      {"sex", 10, Text(r.sex)},
      {"birthDate", 11, Text(r.birthDate)},
      {"christeningDate", 23, Text(r.christeningDate)},
      {"deathDate", 35, Text(r.deathDate)},
      {"burialDate", 47, Text(r.burialDate)},
      {"extraCode1", 59, Text(r.extraCode1)},
      {"extraCode2", 64, Text(r.extraCode2)},
      {"extraCode3", 69, Text(r.extraCode3)},
      {"extraText", 80, Text(r.extraText)},
  };
  for (const auto& field : texts) EXPECT_EQ(field.value, NumberedText(field.offset, field.value.size())) << field.name;
}

TEST_F(IndividualFileTest, SixteenBitFieldsAreSignedLowByteFirst) {
  const struct {
    std::uint8_t low, high;
    std::int16_t expected;
  } cases[] = {{0x34, 0x12, 4660}, {0xFF, 0xFF, -1}, {0x00, 0x80, -32768}, {0xFF, 0x7F, 32767}};
  for (const auto& c : cases) {
    Bytes record(kSize, 0);
    record[0] = c.low;
    record[1] = c.high;
    record[78] = c.low;
    record[79] = c.high;
    WriteIndividuals(" 1", {record});
    IndividualRecord r;
    ReadIndividual(database_, 1, r);
    EXPECT_EQ(r.surname, c.expected) << int{c.low} << " " << int{c.high};
    EXPECT_EQ(r.parentMarriage, c.expected) << int{c.low} << " " << int{c.high};
  }
}

TEST_F(IndividualFileTest, RinRIsTheRecordAtOffsetRTimes92) {
  // The header is filled with bytes that would show if it were decoded.
  WriteIndividuals(std::string(kSize, '\x55'), {Filled(0x01), Filled(0x02), Filled(0x03)});
  for (Rin rin : {1, 2, 3}) {
    IndividualRecord r;
    ReadIndividual(database_, rin, r);
    EXPECT_EQ(r.surname, rin * 0x0101) << "RIN " << rin;
    EXPECT_EQ(r.extraValue6, rin * 0x0101) << "RIN " << rin;
  }
}

TEST_F(IndividualFileTest, HighestRinIsTheNumberInCharacters2To11) {
  const struct {
    std::string header;
    Rin expected;
  } cases[] = {
      {"x      1234yyyy", 1234},    // six blanks, then the digits
      {"9      12345678", 1234},    // the first character and those after the 11th play no part
      {"        38", 38},           // a header shorter than 11 characters
      {" 0000000042", 42},
      {" 12 34     ", 12},          // the number ends at the first character that cannot continue it
      {" 77x", 77},
      {"x          ", 0},           // no digits
      {" abc       ", 0},
      {std::string(11, '\0'), 0},
      {"    -42    ", -42},         // a leading minus sign
      {" -", 0},
  };
  for (const auto& c : cases) {
    WriteIndividuals(c.header);
    EXPECT_EQ(ReadHighestRin(database_), c.expected) << '"' << c.header << '"';
  }
}

TEST_F(IndividualFileTest, ASecondReadLeavesNoTraceOfTheFirst) {
  WriteIndividuals(" 2", {Numbered(), Filled(0)});
  IndividualRecord r;
  ReadIndividual(database_, 1, r);
  ASSERT_NE(r, IndividualRecord{});
  ReadIndividual(database_, 2, r);
  EXPECT_EQ(r, IndividualRecord{});
}

TEST_F(IndividualFileTest, BytesPastTheEndOfTheFileReadAsZero) {
  Bytes shortRecord = Numbered();
  shortRecord.resize(11);  // the file ends after the sex byte of RIN 2
  WriteIndividuals(" 3", {Numbered(), shortRecord});

  IndividualRecord expected;
  expected.surname = NumberedInt16(0);
  expected.given1 = NumberedInt16(2);
  expected.given2 = NumberedInt16(4);
  expected.given3 = NumberedInt16(6);
  expected.nameTitle = NumberedInt16(8);
  expected.sex[0] = static_cast<char>(11);
  // Read once, and from the pages of an operation, the last page holding
  // no more than the file.
  for (const bool inOperation : {false, true}) {
    std::optional<DatabaseOperation> operation;
    if (inOperation) operation.emplace(database_);
    IndividualRecord r;
    ReadIndividual(database_, 1, r);
    ReadIndividual(database_, 2, r);
    EXPECT_EQ(r, expected) << inOperation;
    EXPECT_EQ(ReadParentLink(database_, 2).parentMarriage, 0) << inOperation;
    ReadIndividual(database_, 3, r);
    EXPECT_EQ(r, IndividualRecord{}) << inOperation;
  }
}

// Another program may change the database between two operations, in place
// or by putting a new file in the old one's place: the next operation reads
// what the file holds then, inside an operation and outside one.
TEST_F(IndividualFileTest, AFileChangedBetweenOperationsIsReadAfresh) {
  WriteIndividuals(" 1", {Filled(0x01)});
  IndividualRecord r;
  {
    const DatabaseOperation count(database_);
    ReadIndividual(database_, 1, r);
    ASSERT_EQ(r.surname, 0x0101);
  }
  WriteIndividuals(" 1", {Filled(0x02)});
  {
    const DatabaseOperation count(database_);
    ReadIndividual(database_, 1, r);
    EXPECT_EQ(r.surname, 0x0202);
  }
  Bytes replacement = Filled(0);
  replacement[1] = '1';
  const Bytes third = Filled(0x03);
  replacement.insert(replacement.end(), third.begin(), third.end());
  folder_.WriteFile("new", replacement);
  std::filesystem::rename(folder_ / "new", folder_ / "INDIV2.DAT");
  ReadIndividual(database_, 1, r);
  EXPECT_EQ(r.surname, 0x0303);
  const DatabaseOperation count(database_);
  ReadIndividual(database_, 1, r);
  EXPECT_EQ(r.surname, 0x0303);
}

// A file that cannot be opened (missing, or a folder of the file's name)
// goes to the database's failure handler with the file's name and the
// system's reason, read by read and page by page.
TEST_F(IndividualFileTest, AFileThatCannotBeOpenedGoesToTheFailureHandler) {
  const auto expectFailure = [this](const std::string& reason) {
    for (const bool inOperation : {false, true}) {
      std::optional<DatabaseOperation> operation;
      if (inOperation) operation.emplace(database_);
      try {
        IndividualRecord r;
        ReadIndividual(database_, 1, r);
        ADD_FAILURE() << "the read went on";
      } catch (const test_support::ReadFailed& failure) {
        EXPECT_EQ(failure.step, ReadFailure::Step::Open);
        EXPECT_EQ(failure.dosName, "A:INDIV2.DAT");
        EXPECT_EQ(failure.reason, reason);
      }
    }
  };
  expectFailure("No such file or directory");
  folder_.MakeFolder("INDIV2.DAT");
  expectFailure("Is a directory");
}

}  // namespace
}  // namespace kinreach::paf
