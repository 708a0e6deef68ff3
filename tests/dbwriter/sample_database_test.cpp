// The sample database the build makes holds the cases it promises
// (docs/sample-database.md), found by walking its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "paf/individual_file.h"
#include "paf/packed_date.h"
#include "platform/dos_files.h"
#include "tests/dbwriter/database_bytes.h"
#include "tests/support/read_failure.h"

namespace kinreach::dbwriter {
namespace {

using test_support::Bytes;

// A file that cannot be opened gives empty bytes and no error, so a missing sample shows up only
// in the checks made on its contents.
Bytes ReadSampleFile(const std::string& name) {
  std::ifstream file(std::string(KINREACH_SAMPLE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Loads the sample anew for each test: individuals are decoded through the paf readers, marriages
// and names are kept as the bytes of their files. The tests then work from these members alone,
// apart from one that also takes a file's size.
class SampleDatabaseTest : public ::testing::Test {
 protected:
  SampleDatabaseTest() : marriages_(ReadSampleFile("MARR2.DAT")), names_(ReadSampleFile("NAME2.DAT")) {
    // The highest RIN must be known before the loop. The map then has an entry for every RIN from
    // 1 up to it, deleted records included, and none for 0.
    highestRin_ = paf::ReadHighestRin(database_);
    for (paf::Rin rin = 1; rin <= highestRin_; ++rin) paf::ReadIndividual(database_, rin, individuals_[rin]);
  }

  // The parents as the generation count takes them: none for a deleted
  // individual or one without a parents' marriage; partners 0 or above the
  // highest RIN are none.
  std::vector<paf::Rin> Parents(paf::Rin rin) const {
    // Throws for a RIN outside 1 to the highest. The filter on the partners below keeps
    // Generations from ever asking for one.
    const paf::IndividualRecord& individual = individuals_.at(rin);
    if (individual.IsDeleted() || individual.parentMarriage == 0) return {};
    const test_support::Partners partners = test_support::MarriagePartners(marriages_, individual.parentMarriage);
    std::vector<paf::Rin> parents;
    for (paf::Rin parent : {partners.first, partners.second}) {
      if (parent > 0 && parent <= highestRin_) parents.push_back(parent);
    }
    return parents;
  }

  // Generations of ancestors from `rin`, counted with `rin` as the first;
  // each ancestor once for every line of descent that reaches it.
  std::vector<std::vector<paf::Rin>> Generations(paf::Rin rin) const {
    // The walk ends at the first generation without parents, so it relies on nobody in the files
    // being their own ancestor. Someone whose two parents have no parents gives {{rin}, {first,
    // second}}, a count of 2.
    std::vector<std::vector<paf::Rin>> generations{{rin}};
    while (true) {
      std::vector<paf::Rin> next;
      for (paf::Rin child : generations.back()) {
        for (paf::Rin parent : Parents(child)) next.push_back(parent);
      }
      if (next.empty()) return generations;
      generations.push_back(next);
    }
  }

  int BirthYear(paf::Rin rin) const { return paf::UnpackDate(individuals_.at(rin).birthDate).year; }

  // Deleted records are passed to the test too, so a test that must not match them has to ask
  // IsDeleted itself.
  template <typename Test>
  bool AnyIndividual(Test test) const {
    return std::any_of(individuals_.begin(), individuals_.end(), [&](const auto& entry) { return test(entry.second); });
  }

  static constexpr const char* kDirectory = KINREACH_SAMPLE_DIR "\\";
  // Declared ahead of the members filled from it. It takes the folder as a DOS path with a closing
  // backslash, while ReadSampleFile joins its names with a slash.
  paf::Database database_{kDirectory, test_support::ThrowOnReadFailure};
  Bytes marriages_;
  test_support::NameFile names_;
  paf::Rin highestRin_ = 0;
  std::map<paf::Rin, paf::IndividualRecord> individuals_;
};

TEST_F(SampleDatabaseTest, HoldsAFewDozenIndividualsAndAValidNameTree) {
  EXPECT_GE(highestRin_, 30);
  EXPECT_LE(highestRin_, 60);
  // Records take 92 bytes, and the file has room for one more than the highest RIN: with 30
  // individuals it must be exactly 31 * 92 = 2852 bytes.
  EXPECT_EQ(ReadSampleFile("INDIV2.DAT").size(), static_cast<std::size_t>(highestRin_ + 1) * 92);
  EXPECT_TRUE(test_support::IsNameTree(names_));
}

TEST_F(SampleDatabaseTest, RinOneIsTheYoungestWithSixOrMoreGenerations) {
  const auto generations = Generations(1);
  EXPECT_GE(generations.size(), 6u);
  for (const auto& [rin, individual] : individuals_) {
    if (rin == 1 || individual.IsDeleted()) continue;
    // The birth year must be strictly earlier, so another individual born in the same year as RIN
    // 1 fails here; the generation counts below may tie.
    EXPECT_LT(BirthYear(rin), BirthYear(1)) << "RIN " << rin;
    EXPECT_LE(Generations(rin).size(), generations.size()) << "RIN " << rin;
  }
}

TEST_F(SampleDatabaseTest, AnAncestorIsReachedTwiceFromRinOne) {
  // Counted over all generations together, so an ancestor reached once in the third generation and
  // once in the fourth counts as reached twice.
  std::map<paf::Rin, int> timesReached;
  for (const auto& generation : Generations(1)) {
    for (paf::Rin rin : generation) ++timesReached[rin];
  }
  EXPECT_TRUE(std::any_of(timesReached.begin(), timesReached.end(), [](const auto& e) { return e.second >= 2; }));
}

TEST_F(SampleDatabaseTest, HoldsTheSpecialRecords) {
  EXPECT_TRUE(AnyIndividual([](const paf::IndividualRecord& r) { return r.IsDeleted(); })) << "a deleted record";
  EXPECT_TRUE(AnyIndividual([](const paf::IndividualRecord& r) { return !r.IsDeleted() && r.parentMarriage == 0; }))
      << "an individual without parents";

  bool oneParentMarriage = false;
  for (const auto& [rin, individual] : individuals_) {
    if (individual.IsDeleted() || individual.parentMarriage == 0) continue;
    const auto partners = test_support::MarriagePartners(marriages_, individual.parentMarriage);
    // Comparing the two tests with != makes an exclusive or: partners 5 and 0 count, but 0 and 0
    // or 5 and 7 do not.
    oneParentMarriage = oneParentMarriage || ((partners.first == 0) != (partners.second == 0));
  }
  EXPECT_TRUE(oneParentMarriage) << "a parents' marriage with one partner";

  const auto hasQualifier = [this](int qualifier) {
    return AnyIndividual([qualifier](const paf::IndividualRecord& r) {
      const paf::DateFields date = paf::UnpackDate(r.birthDate);
      const paf::DateFields death = paf::UnpackDate(r.deathDate);
      // The year is checked first because an absent date is four zero bytes, whose qualifier bits
      // still unpack to some value and could pass for a qualifier nobody typed.
      return (date.year != 0 && date.qualifier == qualifier) || (death.year != 0 && death.qualifier == qualifier);
    });
  };
  EXPECT_TRUE(hasQualifier(paf::kQualifierAbout)) << "ABT";
  EXPECT_TRUE(hasQualifier(paf::kQualifierBefore)) << "BEF";
  EXPECT_TRUE(hasQualifier(paf::kQualifierAfter)) << "AFT";
  EXPECT_TRUE(AnyIndividual([](const paf::IndividualRecord& r) { return paf::UnpackDate(r.birthDate).dualOffset > 0; }))
      << "a dual year";
  EXPECT_TRUE(AnyIndividual([](const paf::IndividualRecord& r) {
    // A place slot of 0 holds no name, so a nonzero fourth slot means all the levels were used.
    // The death place is not looked at.
    return r.birthPlace4 != 0 || r.christeningPlace4 != 0 || r.burialPlace4 != 0;
  })) << "a place of four levels";

  bool accented = false;
  for (int number = 1; number <= names_.Count(); ++number) {
    // Where char is signed, a byte such as 0x82 reads as -126 and would never reach 128 without
    // the cast.
    for (char c : names_.Text(number)) accented = accented || static_cast<unsigned char>(c) >= 128;
  }
  EXPECT_TRUE(accented) << "a name with a letter above 127";
}

}  // namespace
}  // namespace kinreach::dbwriter
