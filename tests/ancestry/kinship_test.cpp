// Exact fractions of a power of two; the inbreeding coefficient of
// hand-worked pedigrees; and a pedigree of 2^99 lines, worked over its
// distinct pairs.
#include "ancestry/kinship.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/support/memory_pedigree.h"

namespace kinreach::ancestry {
namespace {

using test_support::MemoryPedigree;

TEST(DyadicFractionTest, SumsExactAndInLowestTerms) {
  EXPECT_EQ(DyadicFraction(1, 1) + DyadicFraction(1, 2), DyadicFraction(3, 2));
  EXPECT_EQ(DyadicFraction(1, 1) + DyadicFraction(1, 1), DyadicFraction(1, 0));
  EXPECT_EQ(DyadicFraction(6, 3), DyadicFraction(3, 2));
  EXPECT_EQ(DyadicFraction(1, 200) + DyadicFraction(1, 200), DyadicFraction(1, 199));
  EXPECT_EQ(DyadicFraction(3, 2).Half(), DyadicFraction(3, 3));
  EXPECT_TRUE(DyadicFraction(0, 5).IsZero());
  EXPECT_EQ(DyadicFraction() + DyadicFraction(5, 3), DyadicFraction(5, 3));
  // 1/2 + 1/4 + ... + 1/2^100 = (2^100 - 1) / 2^100, a numerator past 64 bits.
  DyadicFraction sum;
  for (int k = 1; k <= 100; ++k) sum += DyadicFraction(1, k);
  EXPECT_EQ(sum.Numerator(), SlotCount::PowerOfTwo(100) - SlotCount(1));
  EXPECT_EQ(sum.DenominatorExponent(), 100);
  EXPECT_DOUBLE_EQ(sum.ToDouble(), 1.0);
  EXPECT_DOUBLE_EQ(DyadicFraction(5, 32).ToDouble(), 5.0 / 4294967296.0);
  EXPECT_EQ(DyadicFraction(1, 2000).ToDouble(), 0.0);
}

// 1 starts; its parents are 2 (father) and 3 (mother).
struct Case {
  std::string name;
  std::vector<std::vector<Individual>> families;  // {child, father, mother}
  DyadicFraction inbreeding;
};

TEST(KinshipTest, InbreedingOfHandWorkedPedigrees) {
  const std::vector<Case> cases = {
      {"unrelated parents", {{1, 2, 3}, {2, 4, 5}, {3, 6, 7}}, DyadicFraction()},
      {"a parent unknown", {{1, 2, 0}, {2, 4, 5}}, DyadicFraction()},
      {"full siblings", {{1, 2, 3}, {2, 4, 5}, {3, 4, 5}}, DyadicFraction(1, 2)},
      {"half siblings", {{1, 2, 3}, {2, 4, 5}, {3, 4, 6}}, DyadicFraction(1, 3)},
      {"father and daughter", {{1, 2, 3}, {3, 2, 4}}, DyadicFraction(1, 2)},
      {"first cousins", {{1, 2, 3}, {2, 4, 5}, {3, 6, 7}, {4, 8, 9}, {6, 8, 9}}, DyadicFraction(1, 4)},
      {"double first cousins",
       {{1, 2, 3}, {2, 4, 5}, {3, 6, 7}, {4, 8, 9}, {6, 8, 9}, {5, 10, 11}, {7, 10, 11}},
       DyadicFraction(1, 3)},
      // The half siblings' common parent 4 is a child of full siblings, so
      // F = 1/8 x (1 + 1/4).
      {"half siblings through an inbred parent",
       {{1, 2, 3}, {2, 4, 5}, {3, 4, 6}, {4, 7, 8}, {7, 9, 10}, {8, 9, 10}},
       DyadicFraction(5, 5)},
      // First cousins through 8 and 9, and 8 is 2's mother's father too:
      // the lines 2-4-8-6-3 and 2-4-9-6-3 give 1/32 each, 2-5-8-6-3 one
      // of 1/32 more: 3/32.
      {"first cousins who share a grandfather twice",
       {{1, 2, 3}, {2, 4, 5}, {3, 6, 7}, {4, 8, 9}, {6, 8, 9}, {5, 8, 0}},
       DyadicFraction(3, 5)},
  };
  for (const Case& c : cases) {
    MemoryPedigree pedigree(16);
    for (const std::vector<Individual>& family : c.families)
      pedigree.GiveFatherAndMother(family[0], family[1], family[2]);
    Kinship kinship(pedigree, {1});
    EXPECT_EQ(kinship.Inbreeding(1), c.inbreeding) << c.name << ": " << kinship.Inbreeding(1).ToDouble();
    EXPECT_EQ(kinship.Coefficient(3, 2), kinship.Coefficient(2, 3)) << c.name;
  }
}

// Wright's sum, line by line: over each pair of lines up from the father
// and from the mother that meet only in their common end A, (1/2)^(n1 + n2
// + 1) x (1 + F_A).
double WrightsSum(MemoryPedigree& pedigree, Individual child) {
  const Parents parents = pedigree.ParentsOf(child);
  const Individual father = parents.Of(ParentRole::Father), mother = parents.Of(ParentRole::Mother);
  if (father == 0 || mother == 0) return 0;
  // Every line up from `from`, as the individuals on it.
  const auto lines = [&](Individual from) {
    std::vector<std::vector<Individual>> all, waiting{{from}};
    while (!waiting.empty()) {
      std::vector<Individual> line = waiting.back();
      waiting.pop_back();
      for (const Individual parent : pedigree.ParentsOf(line.back())) {
        std::vector<Individual> longer = line;
        longer.push_back(parent);
        waiting.push_back(longer);
      }
      all.push_back(std::move(line));
    }
    return all;
  };
  double sum = 0;
  for (const std::vector<Individual>& up : lines(father)) {
    for (const std::vector<Individual>& down : lines(mother)) {
      if (up.back() != down.back()) continue;
      bool apart = true;
      for (std::size_t i = 0; i + 1 < up.size() && apart; ++i) {
        apart = std::find(down.begin(), down.end(), up[i]) == down.end();
      }
      if (!apart) continue;
      const int steps = static_cast<int>(up.size() + down.size()) - 2;
      sum += std::ldexp(1.0, -(steps + 1)) * (1 + WrightsSum(pedigree, up.back()));
    }
  }
  return sum;
}

TEST(KinshipTest, InbreedingAsWrightsSumOverTheLinesOfGeneratedPedigrees) {
  // Layers of four, each individual's parents two of the layer above, some
  // unknown: cousins marry cousins, siblings marry, lines cross.
  constexpr int kLayers = 7, kWidth = 4;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::mt19937 random(seed);
    MemoryPedigree pedigree(kLayers * kWidth + 1);
    for (int layer = 0; layer + 1 < kLayers; ++layer) {
      for (int k = 1; k <= kWidth; ++k) {
        const auto parent = [&] {
          return random() % 6 == 0 ? 0 : (layer + 1) * kWidth + static_cast<int>(random() % kWidth) + 1;
        };
        const Individual father = parent();
        Individual mother = parent();
        if (mother == father) mother = 0;
        pedigree.GiveFatherAndMother(layer * kWidth + k, father, mother);
      }
    }
    Kinship kinship(pedigree, {1});
    EXPECT_NEAR(kinship.Inbreeding(1).ToDouble(), WrightsSum(pedigree, 1), 1e-12) << "seed " << seed;
  }
}

TEST(KinshipTest, KinshipOfAnIndividualWithItself) {
  MemoryPedigree pedigree(8);
  for (const std::vector<Individual>& family : std::vector<std::vector<Individual>>{{1, 2, 3}, {2, 4, 5}, {3, 4, 5}}) {
    pedigree.GiveFatherAndMother(family[0], family[1], family[2]);
  }
  Kinship kinship(pedigree, {1});
  EXPECT_EQ(kinship.Coefficient(2, 2), DyadicFraction(1, 1));  // not inbred: 1/2
  EXPECT_EQ(kinship.Coefficient(1, 1), DyadicFraction(5, 3));  // (1 + 1/4) / 2
  EXPECT_EQ(kinship.Coefficient(1, 2), DyadicFraction(3, 3));  // (phi(2,2) + phi(3,2)) / 2 = (1/2 + 1/4) / 2
  EXPECT_EQ(kinship.Coefficient(0, 2), DyadicFraction());
}

TEST(KinshipTest, PedigreeOf2To99LinesWorkedOverItsPairs) {
  // Each generation's two are full siblings, children of the two above;
  // the top two are unrelated. The kinship a(g) of generation g's couple
  // is (1 + F) / 4 + a(g + 1) / 2, F of one above being a(g + 2).
  constexpr int kDeepest = 100;
  MemoryPedigree pedigree = test_support::Doubling(kDeepest);
  Kinship kinship(pedigree, {1});
  std::vector<DyadicFraction> couple(kDeepest + 2);
  for (int g = kDeepest - 1; g >= 1; --g) {
    couple[static_cast<std::size_t>(g)] =
        (DyadicFraction(1, 0) + couple[static_cast<std::size_t>(g + 2)]).Half().Half() +
        couple[static_cast<std::size_t>(g + 1)].Half();
  }
  const DyadicFraction inbreeding = kinship.Inbreeding(1);
  EXPECT_EQ(inbreeding, couple[2]);
  EXPECT_GT(inbreeding.DenominatorExponent(), 64);
  EXPECT_NEAR(inbreeding.ToDouble(), 1.0, 1e-9);
  EXPECT_EQ(kinship.Inbreeding(3), couple[3]);
}

// A tree of ten generations, each individual n the child of 2n and 2n + 1:
// the parents' sides share no one, so no pair of them is worked; then two
// of generation 9, one on each side, made full siblings: only the pairs
// over the lines that join them are.
TEST(KinshipTest, OnlyPairsThatACommonAncestorJoinsAreWorked) {
  constexpr int kIndividuals = 1023;
  const auto tree = [] {
    MemoryPedigree pedigree(kIndividuals + 1);
    for (int n = 1; 2 * n + 1 <= kIndividuals; ++n) pedigree.GiveFatherAndMother(n, 2 * n, 2 * n + 1);
    return pedigree;
  };
  MemoryPedigree apart = tree();
  Kinship unrelated(apart, {1});
  EXPECT_EQ(unrelated.Inbreeding(1), DyadicFraction());
  EXPECT_EQ(unrelated.PairsWorked(), 0u);

  MemoryPedigree joined = tree();
  joined.GiveFatherAndMother(384, 512, 513);  // the mother's father's ... father, a sibling of 256
  Kinship cousins(joined, {1});
  EXPECT_NEAR(cousins.Inbreeding(1).ToDouble(), WrightsSum(joined, 1), 1e-15);
  EXPECT_GT(cousins.Inbreeding(1).ToDouble(), 0.0);
  EXPECT_LT(cousins.PairsWorked(), 100u);
}

}  // namespace
}  // namespace kinreach::ancestry
