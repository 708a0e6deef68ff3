// The name file's lookups against name files written byte by byte here, and
// against the tree the database writer builds.
#include "paf/name_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dbwriter/database_writer.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "tests/support/read_failure.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::paf {
namespace {


constexpr const char* kDirectory = "A:";

struct Entry {
  std::string text;  // up to 17 bytes, the rest of the area zero
  std::int16_t lowerLink = 0;
  std::int16_t higherLink = 0;
};

void PutLink(std::string& record, int offset, std::int16_t link) {
  const auto bits = static_cast<std::uint16_t>(link);
  record[static_cast<std::size_t>(offset)] = static_cast<char>(bits & 0xFF);
  record[static_cast<std::size_t>(offset) + 1] = static_cast<char>(bits >> 8);
}

std::string RecordBytes(const Entry& entry) {
  std::string record(kNameRecordSize, '\0');
  PutLink(record, kLowerLinkOffset, entry.lowerLink);
  record.replace(kNameTextOffset, entry.text.size(), entry.text);
  PutLink(record, kHigherLinkOffset, entry.higherLink);
  return record;
}

class NameFileTest : public ::testing::Test {
 protected:
  NameFileTest() { platform::SetStartFolder(folder_.Path().string()); }

  // entries[0] is the header record, entries[n] the entry of name number n.
  void WriteNames(const std::vector<Entry>& entries) {
    std::string bytes;
    for (const Entry& entry : entries) bytes += RecordBytes(entry);
    folder_.Write("NAME2.DAT", bytes);
  }

  void ExpectNotFound(const std::string& typed) {
    EXPECT_EQ(FindName(database_, NamePattern{typed}), NameNumbers{}) << typed;
  }

  // The texts of the entries a typed name finds, sorted.
  std::vector<std::string> TextsFound(const std::string& typed) {
    std::vector<std::string> texts;
    for (const std::int16_t number : FindName(database_, ReadNamePattern(typed))) {
      texts.push_back(NameText(database_, number));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
  }

  test_support::ScratchFolder folder_;
  Database database_{kDirectory, test_support::ThrowOnReadFailure};
};

// A sound tree ordered by the text with a-z folded, stored in mixed letter
// case: kTree[n] is entry n as {text, lower, higher}. Small e acute (130)
// sorts after Z, u diaeresis (129) after I; JONE, a prefix of JONES, below
// it.
const std::vector<Entry> kTree = {
    {"", 0, 0},     {"MILLER", 2, 3},   {"Adams", 0, 4}, {"smith", 5, 6},     {"JONES", 7, 0},
    {"ROSS", 8, 0}, {"\x82mile", 0, 0}, {"JONE", 0, 0},  {"M\x81LLER", 0, 0},
};

TEST_F(NameFileTest, FindNameWalksToTheEntryWhateverTheLetterCase) {
  WriteNames(kTree);
  const struct {
    const char* typed;
    std::int16_t number;
  } cases[] = {
      {"MILLER", 1}, {"miller", 1},   {"adams", 2},    {"ADAMS", 2}, {"Smith", 3},     {"jones", 4},
      {"ross", 5},   {"\x82MILE", 6}, {"\x82mile", 6}, {"Jone", 7},  {"m\x81ller", 8},
      {"\x90MILE", 6},  // capital E acute (144) names the small one (130)
      {"M\x9ALLER", 8},  // capital U diaeresis (154) the small one (129)
      {"emile", 6},     // accents do not count: e names e acute
      {"\x8AMILE", 6},  // and so does e grave (138)
      {"MULLER", 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindName(database_, NamePattern{c.typed}), NameNumbers{c.number}) << c.typed;
    EXPECT_EQ(NameText(database_, c.number), kTree[static_cast<std::size_t>(c.number)].text) << c.typed;
  }
}

TEST_F(NameFileTest, ANameNotInTheTreeGivesNoNumber) {
  WriteNames(kTree);
  // A prefix of the root; another letter with an accent (i circumflex); a
  // whole name that only begins like a stored one.
  for (const char* typed : {"MILLE", "\x8CMILE", "JONESES", "Zed", "SMITHS"}) ExpectNotFound(typed);
}

TEST_F(NameFileTest, ARootWithoutLinksEndsTheWalkAfterOneRecord) {
  // The header holds the typed text: a walk that followed a link of 0 into
  // record 1 would take it for the entry.
  WriteNames({{"ZED", 0, 0}, {"MILLER", 0, 0}});
  ExpectNotFound("zed");
}

TEST_F(NameFileTest, DamagedLinksEndTheWalkAsNotFound) {
  const struct {
    const char* damage;
    std::vector<Entry> entries;
    const char* typed;
  } cases[] = {
      {"links that loop", {{"", 0, 0}, {"MILLER", 0, 2}, {"SMITH", 1, 0}}, "ROSS"},
      {"a self link", {{"", 0, 0}, {"MILLER", 1, 1}}, "ADAMS"},
      {"a link beyond the file", {{"", 0, 0}, {"MILLER", 0, 500}}, "SMITH"},
      {"the highest link", {{"", 0, 0}, {"MILLER", 0, 32767}}, "SMITH"},
      {"a negative link", {{"", 0, 0}, {"MILLER", -5, 0}}, "ADAMS"},
      {"the lowest link", {{"", 0, 0}, {"MILLER", -32768, 0}}, "ADAMS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    WriteNames(c.entries);
    ExpectNotFound(c.typed);
  }
}

TEST_F(NameFileTest, NameTextReadsTheRecordOfTheNumberAsStored) {
  WriteNames({{"HDR", 0, 0}, {"ABCDEFGHIJKLMNOPQ", 0, 0}, {"Mixed Case", 0, 0}, {"", 0, 0}});
  const struct {
    std::int16_t number;
    const char* text;
  } cases[] = {
      {0, "HDR"},                // the header record, not special-cased
      {1, "ABCDEFGHIJKLMNOPQ"},  // the whole area; the zero link ends it
      {2, "Mixed Case"},
      {3, ""},
      {9, ""},  // beyond the file
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NameText(database_, c.number), c.text) << c.number;
  EXPECT_EQ(FindName(database_, NamePattern{"abcdefghijklmnopq"}), NameNumbers{1});
}

// The tree folds only a-z, so these are entries of their own: Renée (e
// acute 130) sorts below Renèe (e grave 138, no capital), RENÉE (144) above
// it; Müller (129) and MÜLLER (154) with Mäki (132) and Mönch (148) between.
// Each spelling must be found from either side of what lies between, and
// from the plain letters sorted before them all.
const std::vector<Entry> kAccentedTree = {
    {"", 0, 0},          {"M\x9ALLER", 2, 3}, {"M\x84ki", 4, 5}, {"Ren\x8A" "e", 6, 7},
    {"M\x81ller", 0, 0}, {"M\x94nch", 0, 0},  {"Ren\x82" "e", 0, 0}, {"Rogers", 0, 0},
};

TEST_F(NameFileTest, FindNameGivesEverySpellingThatDiffersOnlyInAccentsOrLetterCase) {
  WriteNames(kAccentedTree);
  const struct {
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {"m\x81ller", {"M\x81ller", "M\x9ALLER"}},
      {"M\x9ALLER", {"M\x81ller", "M\x9ALLER"}},
      {"M\x9Aller", {"M\x81ller", "M\x9ALLER"}},
      {"REN\x90" "E", {"Ren\x82" "e", "Ren\x8A" "e"}},  // the walk must go below Renèe although É sorts above it
      {"ren\x82" "e", {"Ren\x82" "e", "Ren\x8A" "e"}},
      {"REN\x8A" "E", {"Ren\x82" "e", "Ren\x8A" "e"}},
      {"renee", {"Ren\x82" "e", "Ren\x8A" "e"}},
      {"Muller", {"M\x81ller", "M\x9ALLER"}},
      {"m\x8EKI", {"M\x84ki"}},
      {"MAKI", {"M\x84ki"}},
      {"M\x99NCH", {"M\x94nch"}},
      {"rogers", {"Rogers"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextsFound(c.typed), c.found) << c.typed;
  // Another letter is no spelling of the name, accented or not.
  for (const char* typed : {"RENIE", "M\x8BLLER", "Mokki"}) ExpectNotFound(typed);
}

// A trailing "*" names every entry that begins with the text before it,
// in any letter case, wherever in the tree the spellings lie.
TEST_F(NameFileTest, APrefixFindsEveryEntryThatBeginsWithIt) {
  WriteNames(kAccentedTree);
  const struct {
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {"m*", {"M\x81ller", "M\x84ki", "M\x94nch", "M\x9ALLER"}},
      {"M\x9A*", {"M\x81ller", "M\x9ALLER"}},
      {"REN\x90*", {"Ren\x82" "e", "Ren\x8A" "e"}},
      {"mo*", {"M\x94nch"}},
      {"Ren*", {"Ren\x82" "e", "Ren\x8A" "e"}},
      {"rogers*", {"Rogers"}},  // a prefix may be the whole name
      {"*", {"M\x81ller", "M\x84ki", "M\x94nch", "M\x9ALLER", "Ren\x82" "e", "Ren\x8A" "e", "Rogers"}},
      {"Rogerson*", {}},
      {"x*", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextsFound(c.typed), c.found) << c.typed;
}

TEST_F(NameFileTest, OnlyTheFirst16CharactersOfATypedNameAreCompared) {
  // An entry holds 16 characters and its ending zero. The whole 17-byte
  // area, read as 17 characters when the link ends it, counts as its first
  // 16 alone, so both entries below agree with any name that begins as
  // they do.
  WriteNames({{"", 0, 0},
              {"Featherstonehaug", 2, 0},
              {"ABCDEFGHIJKLMNOP", 0, 3},
              {"ABCDEFGHIJKLMNOPQ", 0, 0}});
  const struct {
    const char* typed;
    NameNumbers found;
  } cases[] = {
      {"featherstonehaug", {1}},
      {"Featherstonehaugh", {1}},
      {"FEATHERSTONEHAUGHTONS", {1}},
      {"abcdefghijklmnopq", {2, 3}},
      {"abcdefghijklmnopXYZW", {2, 3}},
  };
  for (const auto& c : cases) {
    NameNumbers found = FindName(database_, NamePattern{c.typed});
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.found) << c.typed;
  }
  for (const char* typed : {"featherstonehau", "featherstonehaux", "abcdefghijklmno"}) ExpectNotFound(typed);
}

// Looked up in small letters (a-z), in capitals and in plain capitals,
// every text is found together with the spellings that differ from it only
// in accents and letter case, and nothing else.
TEST_F(NameFileTest, EveryTextTheDatabaseWriterStoresIsFoundWithItsOtherSpellings) {
  dbwriter::DatabaseSpec database;
  const std::vector<std::string> surnames = {
      "Thornby",   "ashworth",   "Brook",      "Zimmerman", "M\x81ller",      "O'Neill",         "Smith",
      "Smithson",  "de la Mare", "\x82mile",  "M\x9ALLER", "M\x84ki",        "M\x94nch",       "Ren\x82" "e",
      "REN\x90" "E", "Ren\x8A" "e", "\x8ENGSBY", "\x84ngsby", "Featherstonehaug", "\x90" "douard"};
  std::int32_t rin = 0;
  for (const std::string& surname : surnames) {
    dbwriter::IndividualSpec person;
    person.rin = ++rin;
    person.surname = surname;
    person.given1 = "Ann" + std::to_string(rin);
    person.birth.place = "Leeds, Yorkshire, England";
    database.individuals.push_back(person);
  }
  std::string error;
  ASSERT_TRUE(dbwriter::WriteDatabase(database, folder_.Path().string(), error)) << error;

  std::vector<std::string> texts = surnames;
  for (const auto& person : database.individuals) texts.push_back(person.given1);
  for (const char* place : {"Leeds", "Yorkshire", "England"}) texts.emplace_back(place);
  for (const std::string& text : texts) {
    std::vector<std::string> spellings;
    for (const std::string& other : texts) {
      if (platform::InCp437PlainCapitals(other) == platform::InCp437PlainCapitals(text)) spellings.push_back(other);
    }
    std::sort(spellings.begin(), spellings.end());
    std::string small = text;
    for (char& c : small) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    EXPECT_EQ(TextsFound(small), spellings) << text;
    EXPECT_EQ(TextsFound(platform::InCp437Capitals(text)), spellings) << text;
    EXPECT_EQ(TextsFound(platform::InCp437PlainCapitals(text)), spellings) << text;
  }
}

}  // namespace
}  // namespace kinreach::paf
