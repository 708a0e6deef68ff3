// The fields of a GEDCOM record as the database holds them: names split,
// dates packed (or refused), places cut to four levels, records numbered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbwriter/typed_date.h"
#include "gedcom/gedcom_dates.h"
#include "gedcom/gedcom_names.h"
#include "gedcom/gedcom_numbers.h"
#include "gedcom/gedcom_places.h"
#include "paf/packed_date.h"

namespace kinreach::gedcom {
namespace {

// The numbering reads views of the texts.
std::vector<std::string_view> Views(const std::vector<std::string>& texts) { return {texts.begin(), texts.end()}; }

TEST(GedcomFieldsTest, NamesSplitIntoGivenNamesSurnameAndSuffix) {
  struct Case {
    std::string value;
    GedcomName name;
  };
  const std::vector<Case> cases = {
      {"John Henry /Smith/", {"John Henry", "Smith", ""}},
      {"  Mary   Ann  / van der Berg /  ", {"Mary   Ann", "van der Berg", ""}},
      {"Anna Maria Luise Charlotte /Weber/ Jr.", {"Anna Maria Luise Charlotte", "Weber", "Jr."}},
      {"/Smith/", {"", "Smith", ""}},
      {"John", {"John", "", ""}},
      {"John /Smith", {"John", "Smith", ""}},
      {"", {"", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitGedcomName(c.value), c.name) << c.value;
}

TEST(GedcomFieldsTest, DatesPackOrAreRefused) {
  struct Case {
    std::string gedcom;
    bool packs;
    std::string shown;  // the packed date as the individual display shows it
  };
  const std::vector<Case> cases = {
      {"12 MAR 1850", true, " 12 Mar 1850"},
      {"abt 12 mar 1850", true, "ABT  12 Mar 1850"},
      {"ABT 1850", true, "ABT  1850"},
      {"EST 1850", true, "ABT  1850"},
      {"CAL MAR 1850", true, "ABT Mar 1850"},
      {"BEF 1 JAN 1700", true, "BEF  1 Jan 1700"},
      {"AFT 1790", true, "AFT  1790"},
      {"1750/51", true, " 1750/ 1751"},
      {"5 JAN 1750/51", true, " 5 Jan 1750/ 1751"},
      {"@#DGREGORIAN@ 3 SEP 1901", true, " 3 Sep 1901"},
      {"INT 12 MAR 1850 (family bible)", true, " 12 Mar 1850"},
      {"", true, ""},
      {"   ", true, ""},
      {"BET 1800 AND 1810", false, ""},
      {"FROM 1800 TO 1810", false, ""},
      {"FROM 1800", false, ""},
      {"TO 1810", false, ""},
      {"(unknown)", false, ""},
      {"about (1850)", false, ""},
      {"@#DJULIAN@ 1700", false, ""},
      {"@#DFRENCH R@ 1 VEND 1793", false, ""},
      {"1850 B.C.", false, ""},
      {"12 MAR 5000", false, ""},
      {"32 MAR 1850", false, ""},
      {"12 FOO 1850", false, ""},
      {"ABT", false, ""},
      {"ABT BET 1850", false, ""},
      {"BYTES 00 0C 02 00", false, ""},
      // GEDCOM 7 names the calendar; a Gregorian date of it is as any other.
      {"GREGORIAN 12 MAR 1850", true, " 12 Mar 1850"},
      {"ABT GREGORIAN 1850", true, "ABT  1850"},
      {"JULIAN 1700", false, ""},
      {"BEF JULIAN 1700", false, ""},
      {"HEBREW 1 TSH 5600", false, ""},
      {"FRENCH_R 1 VEND 1", false, ""},
      {"_ISLAMIC 1 MUHAR 1200", false, ""},
      {"1850 BCE", false, ""},
      {"BET GREGORIAN 1800 AND GREGORIAN 1810", false, ""},
      {"GREGORIAN", false, ""},
      // The calendar's name counts for no word of the date, and "INT" only first.
      {"GREGORIAN GREGORIAN GREGORIAN GREGORIAN ABT GREGORIAN 12 MAR 1850", true, "ABT  12 Mar 1850"},
      {"INT GREGORIAN 1850 (by the census)", true, " 1850"},
      {"GREGORIAN INT 1850 (by the census)", false, ""},
      {"ABT 12 MAR 1850 1851", false, ""},
  };
  for (const Case& c : cases) {
    std::string typed = "left over";
    paf::PackedDate given = {'l', 'e', 'f', 't'};
    EXPECT_EQ(GedcomDateToTyped(c.gedcom, typed, given), c.packs) << c.gedcom;
    paf::PackedDate packed{};
    std::string error;
    ASSERT_TRUE(dbwriter::ParseTypedDate(typed, packed, error)) << c.gedcom << " gave " << typed << ": " << error;
    EXPECT_EQ(paf::DecodeDate(packed), c.shown) << c.gedcom;
    EXPECT_EQ(given, packed) << c.gedcom;
  }
}

TEST(GedcomFieldsTest, PlacesSplitIntoFourLevels) {
  struct Case {
    std::string value;
    dbwriter::PlaceLevelViews levels;
    bool cut;
  };
  const std::vector<Case> cases = {
      {"Leeds, Yorkshire, England", {"Leeds", "Yorkshire", "England", ""}, false},
      {"  Leeds ,Yorkshire  ", {"Leeds", "Yorkshire", "", ""}, false},
      {", , Yorkshire, England", {"", "", "Yorkshire", "England"}, false},
      {"Mill Farm, Thorpe, Leeds, Yorkshire, England", {"Thorpe", "Leeds", "Yorkshire", "England"}, true},
      {"a,b,c,d,e,f", {"c", "d", "e", "f"}, true},
      {"a,b,c,d,", {"b", "c", "d", ""}, true},
      {"Leeds,", {"Leeds", "", "", ""}, false},
      {"", {"", "", "", ""}, false},
  };
  for (const Case& c : cases) {
    const GedcomPlace place = SplitGedcomPlace(c.value);
    EXPECT_EQ(place.levels, c.levels) << c.value;
    EXPECT_EQ(place.cut, c.cut) << c.value;
  }
}

TEST(GedcomFieldsTest, RecordsKeepTheirTagNumbersOnlyWhenAllAreUsable) {
  struct Case {
    std::vector<std::string> tags;
    bool fromTags;
    std::vector<std::int32_t> numbers;
  };
  const std::vector<Case> cases = {
      {{"3", " 1 ", "32766"}, true, {3, 1, 32766}},
      {{"\t3\t", "0001", "2"}, true, {3, 1, 2}},   // tabs around, leading zeros
      {{"3", "", "2"}, false, {1, 2, 3}},          // one record without a number
      {{"3", "1", "3"}, false, {1, 2, 3}},         // a number twice
      {{"3", "0", "2"}, false, {1, 2, 3}},         // below 1
      {{"3", "32767", "2"}, false, {1, 2, 3}},     // above what a database holds
      {{"3", "99999999999", "2"}, false, {1, 2, 3}},
      {{"3", "12a", "2"}, false, {1, 2, 3}},       // not a whole number
      {{"-3", "1", "2"}, false, {1, 2, 3}},
      {{"+3", "1", "2"}, false, {1, 2, 3}},        // no sign
      {{"3", "1 2", "4"}, false, {1, 2, 3}},       // two numbers
      {{}, false, {}},
  };
  for (const Case& c : cases) {
    const RecordNumbers numbers = NumberRecords(Views(c.tags));
    EXPECT_EQ(numbers.rule == NumberRule::Tags, c.fromTags) << ::testing::PrintToString(c.tags);
    EXPECT_EQ(numbers.numbers, c.numbers) << ::testing::PrintToString(c.tags);
  }
}

// Without usable tags, the numbers of the xref ids, when each id is the
// same letters before a number of its own.
// When the xref ids do not number everyone, the first id in file order
// that broke their rule is named with the reason.
TEST(GedcomFieldsTest, TheFirstXrefThatBreaksTheRuleIsNamed) {
  struct Case {
    std::vector<std::string> xrefs;
    std::string said;
  };
  const std::vector<Case> cases = {
      {{"I1", "P9", "I40000"}, "@P9@ has another prefix"},
      {{"I1", "I40000", "P9"}, "@I40000@ is above 32 766"},
      {{"I1", "I99999999999"}, "@I99999999999@ is above 32 766"},
      {{"I7", "I3", "I07", "I3"}, "@I7@ and @I07@ are both 7"},
      {{"I1", "I00"}, "@I00@ is 0"},
      {{"I1", "I-2", "P3"}, "@I-2@ is not letters followed by a number"},
      {{"I1", "I2", ""}, "individual 3 of the file has no xref id"},
  };
  for (const Case& c : cases) {
    const RecordNumbers numbers = NumberRecords(std::vector<std::string_view>(c.xrefs.size()), Views(c.xrefs));
    EXPECT_EQ(numbers.rule, NumberRule::FileOrder) << c.said;
    std::vector<std::string> ids;
    for (const std::string& xref : c.xrefs) ids.push_back("@" + xref + "@");
    EXPECT_EQ(XrefBreakText(numbers.xrefBreak, ids), c.said);
  }
}

TEST(GedcomFieldsTest, RinsFreeBelowTheHighestAreCounted) {
  const std::vector<std::pair<std::vector<std::int32_t>, std::string>> cases = {
      {{1, 2, 3}, ""},
      {{3, 1, 2}, ""},
      {{}, ""},
      {{1, 3}, "RIN 2 is free"},
      {{5, 1, 3}, "RINs 2 and 4 are free"},
      {{1, 5}, "RINs 2, 3 and 4 are free"},
      {{6}, "RINs 1, 2 and 3 others are free"},
      {{50, 1, 48, 111, 113, 120}, "RINs 2, 3 and 112 others are free"},
  };
  for (const auto& [numbers, said] : cases) EXPECT_EQ(FreeRinsLine(numbers), said) << said;
}

TEST(GedcomFieldsTest, RecordsWithoutTagNumbersKeepTheNumbersOfTheirXrefs) {
  struct Case {
    std::vector<std::string> xrefs;
    NumberRule rule;
    std::vector<std::int32_t> numbers;
  };
  const std::vector<Case> cases = {
      {{"I2194", "I12", "I1"}, NumberRule::Xrefs, {2194, 12, 1}},
      {{"P3", "P0001", "P32766"}, NumberRule::Xrefs, {3, 1, 32766}},  // leading zeros
      {{"IND7", "IND8"}, NumberRule::Xrefs, {7, 8}},                   // a prefix of several letters
      {{"I3", "I03"}, NumberRule::FileOrder, {1, 2}},                  // one number twice
      {{"I3", "I0"}, NumberRule::FileOrder, {1, 2}},                   // below 1
      {{"I3", "I32767"}, NumberRule::FileOrder, {1, 2}},               // above what a database holds
      {{"I3", "I99999999999"}, NumberRule::FileOrder, {1, 2}},
      {{"I3", "P4"}, NumberRule::FileOrder, {1, 2}},                   // two prefixes
      {{"I3", "i4"}, NumberRule::FileOrder, {1, 2}},                   // the prefix in another case
      {{"I3", "4"}, NumberRule::FileOrder, {1, 2}},                    // no prefix
      {{"I3", "I4a"}, NumberRule::FileOrder, {1, 2}},                  // letters after the number
      {{"I3", "I-4"}, NumberRule::FileOrder, {1, 2}},
      {{"I3", "I 4"}, NumberRule::FileOrder, {1, 2}},
      {{"I3", "I"}, NumberRule::FileOrder, {1, 2}},                    // no number
      {{"I3", ""}, NumberRule::FileOrder, {1, 2}},                     // a record without an xref
  };
  for (const Case& c : cases) {
    const RecordNumbers numbers = NumberRecords(std::vector<std::string_view>(c.xrefs.size()), Views(c.xrefs));
    EXPECT_EQ(numbers.rule, c.rule) << ::testing::PrintToString(c.xrefs);
    EXPECT_EQ(numbers.numbers, c.numbers) << ::testing::PrintToString(c.xrefs);
  }
  // Usable tags come first, and unusable ones leave the xrefs to number.
  EXPECT_EQ(NumberRecords({"5", "6"}, {"I1", "I2"}).xrefBreak.fault, XrefFault::None);
  EXPECT_EQ(NumberRecords({"5", "6"}, {"I1", "I2"}).numbers, (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(NumberRecords({"5", "5"}, {"I1", "I2"}).numbers, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(NumberRecords({"5", "5"}, {"I1", "I2"}).rule, NumberRule::Xrefs);
  EXPECT_EQ(NumberRecords({"5", "5"}, {"I7", "I9"}).numbers, (std::vector<std::int32_t>{7, 9}));
}

}  // namespace
}  // namespace kinreach::gedcom
