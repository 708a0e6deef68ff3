// The lean tree of a GEDCOM file: the parents' family and the partners
// chosen as the importer chooses them, whatever the order of the records
// and the form of the file, and the ids' table as it grows.
#include "gedcom/gedcom_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/gedcom_record_count.h"

namespace kinreach::gedcom {
namespace {

// The family of parents of the individual of `id`, by its partners' ids
// ("I2+I3", "I2+", "+I3"), or "none".
std::string ParentsOf(const GedcomTree& tree, std::string_view id) {
  const std::int32_t person = tree.byId.Find(id);
  if (person < 0) return "no such id";
  const std::int32_t family = tree.individuals[static_cast<std::size_t>(person)].parents;
  if (family == kNoneInTree) return "none";
  std::string text;
  for (std::size_t role = 0; role < 2; ++role) {
    const std::int32_t partner = tree.partners[static_cast<std::size_t>(family)][role];
    if (role == 1) text += "+";
    if (partner != kNoneInTree) text += std::string(TreeXref(tree, partner));
  }
  return text;
}

TEST(GedcomTreeTest, ParentsAndPartnersAreChosenAsTheImporterChoosesThem) {
  struct Case {
    std::string name, records, id, parents;
  };
  const std::string head = "0 HEAD\n1 CHAR UTF-8\n";
  const std::string parents = "0 @P1@ INDI\n0 @P2@ INDI\n";
  const std::vector<Case> cases = {
      {"one FAMC", "0 @C@ INDI\n1 FAMC @F1@\n" + parents + "0 @F1@ FAM\n1 HUSB @P1@\n1 WIFE @P2@\n", "C", "P1+P2"},
      {"the family first", "0 @F1@ FAM\n1 HUSB @P1@\n1 WIFE @P2@\n0 @C@ INDI\n1 FAMC @F1@\n" + parents, "C", "P1+P2"},
      {"the FAMC of birth",
       "0 @C@ INDI\n1 FAMC @F1@\n2 PEDI adopted\n1 FAMC @F2@\n2 PEDI birth\n" + parents +
           "0 @F1@ FAM\n1 HUSB @P1@\n0 @F2@ FAM\n1 WIFE @P2@\n",
       "C", "+P2"},
      {"no FAMC of birth: the first",
       "0 @C@ INDI\n1 FAMC @F1@\n2 PEDI adopted\n1 FAMC @F2@\n2 PEDI foster\n" + parents +
           "0 @F1@ FAM\n1 HUSB @P1@\n0 @F2@ FAM\n1 WIFE @P2@\n",
       "C", "P1+"},
      {"a HUSB to no record, then one that counts",
       "0 @C@ INDI\n1 FAMC @F1@\n" + parents + "0 @F1@ FAM\n1 HUSB @X@\n1 HUSB @P1@\n1 HUSB @P2@\n", "C", "P1+"},
      {"a FAMC to no record", "0 @C@ INDI\n1 FAMC @F9@\n" + parents, "C", "none"},
      {"an id borne twice: the first",
       "0 @C@ INDI\n1 FAMC @F1@\n0 @C@ INDI\n" + parents + "0 @F1@ FAM\n1 HUSB @P1@\n0 @F1@ FAM\n1 WIFE @P2@\n", "C",
       "P1+"},
      {"tags in small letters, CR LF, indented levels",
       "0 @C@ indi\r\n  1 famc @F1@\r\n" + parents + "0 @F1@ fam\r\n1 wife @P2@\r\n", "C", "+P2"},
  };
  for (const Case& c : cases) {
    GedcomTree tree;
    ReadGedcomTree(head + c.records + "0 TRLR\n", tree);
    EXPECT_EQ(ParentsOf(tree, c.id), c.parents) << c.name;
  }
}

// UTF-16, a byte order mark and GEDCOM 7's @VOID@; the sex and the record's
// own lines, described by the importer's code.
TEST(GedcomTreeTest, AnIndividualIsDescribedFromItsRecordInAnyForm) {
  const std::string seven =
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NAME Émile /Dupré/\n1 SEX m\n1 FAMC @VOID@\n"
      "1 BIRT\n2 DATE ABT 1850\n2 PLAC Lewes, Sussex\n0 @VOID@ FAM\n1 HUSB @I1@\n0 TRLR\n";
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("0 HEAD\n1 CHAR UNICODE\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n0 TRLR\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  struct Case {
    std::string name, bytes, surname, given, birthDate;
    char sex;
  };
  const std::vector<Case> cases = {
      {"GEDCOM 7", seven, "Dupr\x82", "\x90mile", "ABT 1850", 'M'},
      {"a byte order mark", "\xEF\xBB\xBF" + seven, "Dupr\x82", "\x90mile", "ABT 1850", 'M'},
      {"UTF-16", utf16, "Lee", "Ann", "", 'F'},
  };
  for (const Case& c : cases) {
    GedcomTree tree;
    ReadGedcomTree(c.bytes, tree);
    ASSERT_EQ(tree.individuals.size(), 1u) << c.name;
    EXPECT_EQ(tree.individuals[0].sex, c.sex) << c.name;
    EXPECT_EQ(tree.individuals[0].parents, kNoneInTree) << c.name;
    EXPECT_EQ(TreeXref(tree, 0), "I1") << c.name;
    const dbwriter::IndividualSpec described = DescribeTreeIndividual(tree, 0).individual;
    EXPECT_EQ(described.surname, c.surname) << c.name;
    EXPECT_EQ(described.given1, c.given) << c.name;
    EXPECT_EQ(described.birth.date, c.birthDate) << c.name;
  }
}

// The importer's rule, with room for numbers up to four times as many as
// the individuals: RIN (or REFN) tags, else the xref ids' numbers, else
// file order.
TEST(GedcomTreeTest, IndividualsAreNumberedByTheImportersRuleWithoutItsLimit) {
  struct Case {
    std::string name, records;
    NumberRule rule;
    std::vector<std::int32_t> numbers;
  };
  // Ten thousand individuals have room for RINs up to 40 000, more than a
  // database's highest.
  Case many{"RINs above a database's", "", NumberRule::Tags, {}};
  for (std::int32_t n = 1; n <= 10000; ++n) {
    many.records += "0 @I" + std::to_string(n) + "@ INDI\n1 RIN " + std::to_string(4 * n) + "\n";
    many.numbers.push_back(4 * n);
  }
  const std::vector<Case> cases = {
      many,
      {"tags", "0 @A@ INDI\n1 RIN 30000\n0 @B@ INDI\n1 REFN 7\n", NumberRule::Tags, {30000, 7}},
      {"xref ids", "0 @I9@ INDI\n0 @I30000@ INDI\n1 RIN 3\n", NumberRule::Xrefs, {9, 30000}},
      {"file order", "0 @I9@ INDI\n0 @P4@ INDI\n", NumberRule::FileOrder, {1, 2}},
      {"beyond the room: file order", "0 @I9@ INDI\n0 @I90000@ INDI\n", NumberRule::FileOrder, {1, 2}},
  };
  for (const Case& c : cases) {
    GedcomTree tree;
    ReadGedcomTree("0 HEAD\n" + c.records + "0 TRLR\n", tree);
    EXPECT_EQ(tree.rule, c.rule) << c.name;
    EXPECT_EQ(tree.numbers, c.numbers) << c.name;
    for (std::size_t person = 0; person < c.numbers.size(); ++person) {
      EXPECT_EQ(tree.byNumber[static_cast<std::size_t>(c.numbers[person])], static_cast<std::int32_t>(person))
          << c.name;
    }
  }
}

// The count that decides between a database and a tree finds the records
// the tree reads, in every form of file and wherever a line falls among
// the blocks the count looks at.
TEST(GedcomTreeTest, RecordsAreCountedAsTheTreeReadsThem) {
  const std::string family = "0 @I1@ INDI\n1 NAME A /B/\n0 @F1@ FAM\n1 HUSB @I1@\n";
  std::string utf16{'\xFF', '\xFE'};
  for (const char c : "0 HEAD\n0 @I1@ INDI\n0 @I2@ INDI\n0 @F1@ FAM\n") {
    if (c != '\0') utf16 += {c, '\0'};
  }
  // Level-0 lines beginning at every place of a block of sixteen bytes,
  // some after CR LF and some after blanks.
  std::string shifting = "0 HEAD\n";
  for (int i = 0; i < 40; ++i) {
    shifting += (i % 3 == 0 ? " 0 @I" : "0 @I") + std::string(static_cast<std::size_t>(i), 'x') + "@ INDI\r\n1 SEX M\n";
  }
  struct Case {
    std::string text;
    std::size_t individuals, families;
  };
  const std::vector<Case> cases = {
      {"0 HEAD\n" + family + family + "0 TRLR\n", 2, 2},
      {"0 HEAD\r" + family + "0 @I2@ indi\r0 @F2@ Fam\r", 2, 2},
      {"\xEF\xBB\xBF" "0 HEAD\r\n  00   INDI\r\n\r\n0 FAM\r\n", 1, 1},
      {"\xEF\xBB\xBF" "0 INDI\n", 1, 0},
      {"0 HEAD\n1 INDI\n2 FAM\n0 INDIVIDUAL\n0 FAMILY\n0 @X@ NOTE INDI\n", 0, 0},
      {"0 HEAD\n100 INDI\n0@I1@ INDI\n01 INDI\n 0 FAM\n000 INDI\n", 0, 1},
      {"0 HEAD\n0 @I1@ INDI\r0 @I2@ INDI\n\r\r0 FAM\n0 INDI", 3, 1},
      {"0\tINDI\n\t0 @F 1@\tFAM\t\n0 @I1@INDI\n0 INDI 1 FAM\n", 3, 1},
      {"0 @I1 INDI\n0 @I2\n@ INDI\n0 @I3\nINDI\n0 IND\n0 FA\n0 INDIX\n0 @@ FAM\n", 0, 1},
      {std::string("0 IN\0DI\n0 FAM\0\n0 INDI", 21), 1, 0},
      {"0 HEAD\n0", 0, 0},
      {"0 HEAD\n0 ", 0, 0},
      {"0 HEAD\n0 @", 0, 0},
      {"0 HEAD\n0 @I1@", 0, 0},
      {"0 HEAD\n0 FAM", 0, 1},
      {"not GEDCOM\n0 INDI", 1, 0},
      {utf16, 2, 1},
      {shifting, 40, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    // Each text also after a line of each length from 0 to 17 bytes, which
    // moves its lines across the blocks.
    for (std::size_t pad = 0; pad <= 17; ++pad) {
      const std::string text = pad == 0 ? c.text : "1 " + std::string(pad - 1, 'p') + "\n" + c.text;
      GedcomTree tree;
      ReadGedcomTree(text, tree);
      const RecordCounts counts = CountRecords(text);
      EXPECT_EQ(counts.individuals, tree.individuals.size()) << text;
      EXPECT_EQ(counts.families, tree.partners.size()) << text;
      if (pad == 0) {
        EXPECT_EQ(counts.individuals, c.individuals) << text;
        EXPECT_EQ(counts.families, c.families) << text;
      }
    }
  }
}

// Far more ids than the table first has room for, each found again; the
// first record given an id keeps it.
TEST(XrefIndexTest, EveryIdIsFoundAsTheTableGrows) {
  std::vector<std::string> ids;
  for (int i = 0; i < 100000; ++i) ids.push_back("I" + std::to_string(i));
  XrefIndex index;
  for (std::size_t i = 0; i < ids.size(); ++i) ASSERT_TRUE(index.Add(ids[i], static_cast<std::int32_t>(i)));
  EXPECT_FALSE(index.Add(ids[7], 99));
  for (std::size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(index.Find(ids[i]), static_cast<std::int32_t>(i)) << ids[i];
  EXPECT_EQ(index.Find("I100000"), -1);
  EXPECT_EQ(index.Find(""), -1);
  EXPECT_EQ(XrefIndex{}.Find("I1"), -1);
}

// Ids of every length up to 40 that differ in one byte anywhere are told
// apart, whichever of the words an id is read in holds the byte, and an id
// that differs from them all is not found.
TEST(XrefIndexTest, EveryByteOfAnIdCounts) {
  std::vector<std::string> ids;
  for (std::size_t size = 1; size <= 40; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      ids.push_back(std::string(size, 'a'));
      ids.back()[at] = 'b';
    }
  }
  XrefIndex index;
  for (std::size_t i = 0; i < ids.size(); ++i) ASSERT_TRUE(index.Add(ids[i], static_cast<std::int32_t>(i))) << ids[i];
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(index.Find(ids[i]), static_cast<std::int32_t>(i)) << ids[i];
  for (std::size_t size = 1; size <= 40; ++size) EXPECT_EQ(index.Find(std::string(size, 'a')), -1) << size;
}

}  // namespace
}  // namespace kinreach::gedcom
