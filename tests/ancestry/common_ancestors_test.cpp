// The ancestors two individuals share, the nearest of them, and the
// relationship they make in words.
#include "ancestry/common_ancestors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ancestry/relationship_words.h"
#include "tests/support/memory_pedigree.h"

namespace kinreach::ancestry {
namespace {

using test_support::MemoryPedigree;

// Each family must hold three entries, child, father and mother, since they are read by position
// without a check. Numbers have to stay below the 32 the pedigree is made for.
MemoryPedigree Families(const std::vector<std::vector<Individual>>& families) {
  MemoryPedigree pedigree(32);
  for (const std::vector<Individual>& family : families) pedigree.GiveFatherAndMother(family[0], family[1], family[2]);
  return pedigree;
}

TEST(CommonAncestorsTest, NearestSharedAncestorsWithTheStepsOnEachSide) {
  const struct {
    std::string name;
    std::vector<std::vector<Individual>> families;  // {child, father, mother}
    Individual first, second;
    std::vector<CommonAncestor> nearest;
    // Counts every shared ancestor, not just the nearest. The full siblings share 3, 4 and the
    // parents of 3, which makes 4, yet only 3 and 4 are nearest because 5 and 6 are reached
    // through 3.
    std::int64_t all;
    // True where the nearest shared ancestors are a couple. Two nearest ancestors are not enough:
    // in the last case 3 and 8 are no couple, so it stays false.
    bool withPartner;
  } cases[] = {
      {"unrelated", {{1, 3, 4}, {2, 5, 6}}, 1, 2, {}, 0, false},
      {"full siblings", {{1, 3, 4}, {2, 3, 4}, {3, 5, 6}}, 1, 2, {{3, 1, 1}, {4, 1, 1}}, 4, true},
      {"half siblings", {{1, 3, 4}, {2, 3, 5}, {3, 6, 7}}, 1, 2, {{3, 1, 1}}, 3, false},
      // 1 and 2 are first cousins once removed: 2's grandparents are 1's
      // great-grandparents 9 and 10.
      {"first cousins once removed",
       {{1, 3, 4}, {3, 5, 6}, {5, 9, 10}, {2, 7, 8}, {7, 9, 10}},
       1,
       2,
       {{9, 3, 2}, {10, 3, 2}},
       2,
       true},
      // 2 is 1's father: 2 itself is the nearest shared ancestor.
      {"father and son", {{1, 2, 3}, {2, 4, 5}}, 1, 2, {{2, 1, 0}}, 3, false},
      // Nearest by the steps of both sides together: the half siblings' 3,
      // and the shared grandmother 8 further up, not above 3.
      {"half siblings who share a grandmother besides",
       {{1, 3, 4}, {2, 3, 5}, {4, 6, 8}, {5, 7, 8}},
       1,
       2,
       {{3, 1, 1}, {8, 2, 2}},
       2,
       false},
  };
  for (const auto& c : cases) {
    MemoryPedigree pedigree = Families(c.families);
    const CommonAncestry ancestry = FindCommonAncestors(pedigree, c.first, c.second);
    // The loop below indexes both lists, so their sizes must agree first; a mismatch also ends the
    // remaining cases.
    ASSERT_EQ(ancestry.nearest.size(), c.nearest.size()) << c.name;
    for (std::size_t i = 0; i < c.nearest.size(); ++i) {
      EXPECT_EQ(ancestry.nearest[i].individual, c.nearest[i].individual) << c.name << " " << i;
      EXPECT_EQ(ancestry.nearest[i].stepsFromFirst, c.nearest[i].stepsFromFirst) << c.name << " " << i;
      EXPECT_EQ(ancestry.nearest[i].stepsFromSecond, c.nearest[i].stepsFromSecond) << c.name << " " << i;
    }
    EXPECT_EQ(ancestry.all, c.all) << c.name;
    EXPECT_EQ(ancestry.withPartner, c.withPartner) << c.name;
  }
}

TEST(RelationshipWordsTest, WordsOfEachKind) {
  constexpr Sex M = Sex::Male, F = Sex::Female, U = Sex::Unknown;
  // The steps lead from each of the two up to the shared ancestor, the third field marks a half
  // relationship, and the words name the first individual first. With 0 on one side, 7 steps give
  // 7 - 2 = 5 greats, "5th great-". For cousins the smaller side less one is the degree and the
  // difference is the removal: {12, 16} gives 11th cousins 4 times removed. The last two cases pin
  // the endings, 21st but 12th.
  const struct {
    KinSteps steps;
    Sex first, second;
    std::string words;
  } cases[] = {
      {{0, 0}, M, M, "the same individual"},
      {{0, 1}, M, F, "father and daughter"},
      {{1, 0}, U, F, "child and mother"},
      {{0, 2}, F, M, "grandmother and grandson"},
      {{0, 3}, U, U, "great-grandparent and great-grandchild"},
      {{4, 0}, M, M, "great-great-grandson and great-great-grandfather"},
      {{0, 7}, F, F, "5th great-grandmother and 5th great-granddaughter"},
      {{1, 1}, M, F, "siblings"},
      {{1, 1, true}, M, F, "half siblings"},
      {{1, 2}, M, F, "uncle and niece"},
      {{2, 1}, M, F, "nephew and aunt"},
      {{1, 2}, U, U, "aunt or uncle and niece or nephew"},
      {{1, 3}, F, M, "great-aunt and great-nephew"},
      {{1, 2, true}, M, M, "half uncle and half nephew"},
      {{5, 1}, F, M, "3rd great-niece and 3rd great-uncle"},
      {{2, 2}, M, F, "first cousins"},
      {{2, 2, true}, M, F, "half first cousins"},
      {{3, 2}, M, M, "first cousins once removed"},
      {{3, 3}, M, M, "second cousins"},
      {{3, 5}, M, M, "second cousins twice removed"},
      {{4, 7}, M, M, "third cousins three times removed"},
      {{12, 16}, U, U, "11th cousins 4 times removed"},
      {{22, 22}, U, U, "21st cousins"},
      {{13, 13}, U, U, "12th cousins"},
  };
  for (const auto& c : cases) {
    // The steps printed on failure leave out the half mark, so {2, 2} and its half case differ
    // only in the words shown.
    EXPECT_EQ(RelationshipWords(c.steps, c.first, c.second), c.words) << c.steps.first << "," << c.steps.second;
  }
}

}  // namespace
}  // namespace kinreach::ancestry
