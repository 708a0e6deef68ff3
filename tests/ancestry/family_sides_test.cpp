// Each side of a family counted in the start's generations, on a small
// family worked by hand: a thin quarter, an unknown grandparent, a
// repeated ancestor and a parent not recorded.
#include "ancestry/family_sides.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_pedigree.h"

namespace kinreach::ancestry {
namespace {

using test_support::MemoryPedigree;

// One row is one side in one generation, numbered from the start, so a parent heads its side in
// generation 2 and a grandparent in generation 3. `possible` doubles from 1 at the head whatever
// is recorded; `missing` counts just the empty slots whose child is known, so a gap is counted
// where it opens and not again further up.
struct Expected {
  FamilySide side;
  int generation;
  std::uint64_t possible, slots;
  std::int64_t distinct;
  std::uint64_t missing;
};

void ExpectGenerations(const std::array<SideAncestry, kFamilySideCount>& sides, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    const SideAncestry& side = sides[static_cast<std::size_t>(e.side)];
    // The array is indexed by the enum's value, so the entry found there must carry the same side.
    // A mismatch ends this helper before the numbers are compared, but not the test that called
    // it.
    ASSERT_EQ(side.side, e.side);
    const SideGeneration g = SideGenerationOf(side, e.generation);
    const std::string where =
        "side " + std::to_string(static_cast<int>(e.side)) + " generation " + std::to_string(e.generation);
    EXPECT_EQ(g.possible, SlotCount(e.possible)) << where;
    EXPECT_EQ(g.slots, SlotCount(e.slots)) << where;
    EXPECT_EQ(g.distinct, e.distinct) << where;
    EXPECT_EQ(g.missing, SlotCount(e.missing)) << where;
  }
}

TEST(FamilySidesTest, EachQuarterInTheStartsGenerations) {
  // 1's parents 2 and 3; the father's father 4 has parents 8 and 9, the
  // father's mother 5 none; the mother's father 6 has 10 and 11, both
  // children of 12 alone; the mother's mother is not recorded.
  MemoryPedigree pedigree(16);
  pedigree.GiveFatherAndMother(1, 2, 3);
  pedigree.GiveFatherAndMother(2, 4, 5);
  pedigree.GiveFatherAndMother(3, 6, 0);
  pedigree.GiveFatherAndMother(4, 8, 9);
  pedigree.GiveFatherAndMother(6, 10, 11);
  // 12 is the father of both 10 and 11, so generation 5 of MothersFather has 2 slots but 1
  // distinct individual, and the two unknown mothers are its 2 missing. 12's own unknown parents
  // count once for each slot it fills: 4 missing in generation 6.
  pedigree.GiveFatherAndMother(10, 12, 0);
  pedigree.GiveFatherAndMother(11, 12, 0);
  const std::array<SideAncestry, kFamilySideCount> sides = FamilySides(pedigree, 1);
  using enum FamilySide;
  EXPECT_EQ(sides[static_cast<std::size_t>(Father)].head, 2);
  EXPECT_EQ(sides[static_cast<std::size_t>(MothersFather)].head, 6);
  // A head that is not recorded is 0, but the side keeps its entry and its generations can still
  // be asked for.
  EXPECT_EQ(sides[static_cast<std::size_t>(MothersMother)].head, 0);
  ExpectGenerations(sides, {
                               {Father, 2, 1, 1, 1, 0},
                               {Father, 3, 2, 2, 2, 0},
                               {Father, 4, 4, 2, 2, 2},
                               {FathersFather, 3, 1, 1, 1, 0},
                               {FathersFather, 4, 2, 2, 2, 0},
                               {FathersFather, 5, 4, 0, 0, 4},
                               {FathersMother, 3, 1, 1, 1, 0},
                               {FathersMother, 4, 2, 0, 0, 2},
                               {FathersMother, 5, 4, 0, 0, 0},
                               {MothersFather, 4, 2, 2, 2, 0},
                               {MothersFather, 5, 4, 2, 1, 2},
                               {MothersFather, 6, 8, 0, 0, 4},
                               {MothersMother, 3, 1, 0, 0, 1},
                               {MothersMother, 4, 2, 0, 0, 0},
                           });
  const AncestryAnalysis& mothersFather = sides[static_cast<std::size_t>(MothersFather)].analysis;
  // The head is left out of both figures. Completeness adds 2/2 for generation 4 and 2/4 for
  // generation 5; the implex is 1 - 3/4, as 10, 11 and 12 fill four slots.
  EXPECT_DOUBLE_EQ(mothersFather.completenessAll, 1.5);
  EXPECT_DOUBLE_EQ(mothersFather.implex, 0.25);
}

TEST(FamilySidesTest, AParentNotRecordedLeavesItsQuartersUnreachable) {
  MemoryPedigree pedigree(8);
  pedigree.GiveFatherAndMother(1, 2, 0);
  const std::array<SideAncestry, kFamilySideCount> sides = FamilySides(pedigree, 1);
  using enum FamilySide;
  // The unknown mother is one missing slot in generation 2, and nothing above her is counted as
  // missing. The father is known without parents, so FathersFather lacks its head and does report
  // 1.
  ExpectGenerations(sides, {
                               {Mother, 2, 1, 0, 0, 1},
                               {Mother, 3, 2, 0, 0, 0},
                               {MothersFather, 3, 1, 0, 0, 0},
                               {FathersFather, 3, 1, 0, 0, 1},
                           });
}

}  // namespace
}  // namespace kinreach::ancestry
