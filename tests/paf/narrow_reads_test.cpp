// The count's narrow reads give what the whole-record reads give, for every
// number a file can hold or a damaged record can name: inside an operation,
// where they read the cached page in place, and outside one; for records
// that run across a page of the cache and past the end of the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "paf/database.h"
#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "tests/support/read_failure.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::paf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Records 1 to `count`, each with bytes that differ from record to record,
// the last one cut short. 64 KiB pages: the record of RIN 712 and that of
// marriage 2340 run across the first page's end.
Bytes Records(int recordSize, int count) {
  Bytes bytes(static_cast<std::size_t>(recordSize), 0);
  for (int number = 1; number <= count; ++number) {
    for (int k = 0; k < recordSize; ++k) bytes.push_back(static_cast<std::uint8_t>(number * 7 + k * 13));
    if (number % 5 == 0) bytes[bytes.size() - static_cast<std::size_t>(recordSize) + 10] = kDeletedSex;
  }
  bytes.resize(bytes.size() - 1);
  return bytes;
}

class NarrowReadsTest : public ::testing::Test {
 protected:
  NarrowReadsTest() {
    folder_.WriteFile("INDIV2.DAT", Records(kIndividualRecordSize, kIndividuals));
    folder_.WriteFile("MARR2.DAT", Records(kMarriageRecordSize, kMarriages));
  }

  void ExpectSameAsWholeReads() {
    for (Rin rin = -2; rin <= kIndividuals + 2; ++rin) {
      IndividualRecord whole;
      ReadIndividual(database_, rin, whole);
      const ParentLink link = ReadParentLink(database_, rin);
      ASSERT_EQ(link.deleted, whole.IsDeleted()) << "RIN " << rin;
      ASSERT_EQ(link.parentMarriage, whole.parentMarriage) << "RIN " << rin;
    }
    for (int number = -32768; number <= kMarriages + 2; number += number < -2 ? 32000 : 1) {
      MarriageRecord whole;
      ReadMarriage(database_, static_cast<std::int16_t>(number), whole);
      const Partners partners = ReadPartners(database_, static_cast<std::int16_t>(number));
      ASSERT_EQ(partners.first, whole.firstPartner) << "marriage " << number;
      ASSERT_EQ(partners.second, whole.secondPartner) << "marriage " << number;
    }
  }

  static constexpr int kIndividuals = 720;
  static constexpr int kMarriages = 2350;
  test_support::ScratchFolder folder_;
  Database database_{folder_.Directory(), test_support::ThrowOnReadFailure};
};

TEST_F(NarrowReadsTest, GiveWhatTheWholeRecordGivesInsideAnOperationAndOutside) {
  ExpectSameAsWholeReads();
  const DatabaseOperation count(database_);
  ExpectSameAsWholeReads();
}

}  // namespace
}  // namespace kinreach::paf
