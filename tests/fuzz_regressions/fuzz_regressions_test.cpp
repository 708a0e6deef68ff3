// Inputs run through the same entry functions the fuzzers call: every seed
// input, inputs too short to hold their fields, and each input a fuzzer
// once failed on, kept as bytes. A broken property aborts the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/database_entry.h"
#include "fuzz/date_codec_entry.h"
#include "fuzz/gedcom_entry.h"
#include "fuzz/key_decoder_entry.h"

namespace kinreach::fuzz {
namespace {

using Entry = void (*)(const std::uint8_t*, std::size_t);
using Bytes = std::vector<std::uint8_t>;

struct Target {
  const char* name;
  Entry entry;
};

const Target kTargets[] = {
    {"database", FuzzDatabase},
    {"date_codec", FuzzDateCodec},
    {"key_decoder", FuzzKeyDecoder},
    {"gedcom", FuzzGedcom},
};

void Feed(Entry entry, const Bytes& input) { entry(input.data(), input.size()); }

Bytes ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzSeedsTest, EverySeedKeepsItsTargetsProperties) {
  for (const Target& target : kTargets) {
    const std::filesystem::path folder = std::filesystem::path(KINREACH_FUZZ_CORPUS) / target.name;
    int seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(file.path().string());
      Feed(target.entry, ReadFile(file.path()));
      ++seeds;
    }
    EXPECT_GT(seeds, 0) << "no seed inputs for " << target.name;
  }
}

TEST(FuzzSeedsTest, InputsTooShortForTheirFieldsAreHarmless) {
  for (const Target& target : kTargets) {
    SCOPED_TRACE(target.name);
    for (const Bytes& input : {Bytes{}, Bytes{0x01}, Bytes{0xFF, 0xFF}, Bytes{0x07, 0x01, 0x1B}}) {
      Feed(target.entry, input);
    }
  }
}

TEST(DatabaseInputTest, SplitsAtTheGivenLengthsWithinTheCaps) {
  const Bytes input = {3, 0, 2, 0, 'I', 'I', 'I', 'M', 'M', 'N', 'N', 'N', 'N'};
  const DatabaseFiles files = SplitDatabaseInput(input.data(), input.size());
  EXPECT_EQ(files.individuals, "III");
  EXPECT_EQ(files.marriages, "MM");
  EXPECT_EQ(files.names, "NNNN");

  Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF};
  huge.resize(kMostDatabaseInputBytes + 100, 'x');
  const DatabaseFiles capped = SplitDatabaseInput(huge.data(), huge.size());
  EXPECT_EQ(capped.individuals.size(), kMostIndividualFileBytes);
  EXPECT_EQ(capped.marriages.size(), kMostMarriageFileBytes);
  EXPECT_EQ(capped.names.size(), kMostNameFileBytes);

  const Bytes cut = {9, 0, 9, 0, 'I', 'I'};
  const DatabaseFiles short_ = SplitDatabaseInput(cut.data(), cut.size());
  EXPECT_EQ(short_.individuals, "II");
  EXPECT_TRUE(short_.marriages.empty());
  EXPECT_TRUE(short_.names.empty());
}

// Inputs too large for a seed file, built here: a value of a megabyte on
// one line, and as many CONC lines switching between two levels.
TEST(GedcomInputTest, LargeInputsAreImportedOrRefused) {
  const std::string head = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Long/\n";
  std::string oneLine = head + "1 NOTE " + std::string(1 << 20, 'x') + "\n0 TRLR\n";
  std::string alternating = head + "1 NOTE start\n";
  for (int i = 0; i < 40000; ++i) alternating += "1 CONC abcdefghijklmnop\n2 CONC qrstuvwxyz\n";
  alternating += "0 TRLR\n";
  for (const std::string* input : {&oneLine, &alternating}) {
    FuzzGedcom(reinterpret_cast<const std::uint8_t*>(input->data()), input->size());
  }
}

}  // namespace
}  // namespace kinreach::fuzz
