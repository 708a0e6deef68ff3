// Ahnentafel numbers against every line written out on generated
// pedigrees; the line in words; the ends of lines, nearest first; and a
// pedigree whose numbers pass 64 bits.
#include "ancestry/ahnentafel_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ancestry/line_ends.h"
#include "tests/support/memory_pedigree.h"

namespace kinreach::ancestry {
namespace {

using test_support::MemoryPedigree;

// Starts from a default number, which stands for the individual itself, and takes one Parent step
// per letter. "MF" goes 1, 3, 6. An empty line leaves the start's own number, and any letter other
// than F counts as a mother.
AhnentafelNumber NumberOfLine(const std::string& line) {  // "FMF": father's mother's father
  AhnentafelNumber number;
  for (const char step : line) number = number.Parent(step == 'F' ? ParentRole::Father : ParentRole::Mother);
  return number;
}

// Layers of individuals whose parents come from the next one or two
// layers up, some unknown; individual 1 starts.
MemoryPedigree Generated(unsigned seed) {
  // Layer n holds the individuals n * 6 + 1 to n * 6 + 6, so the highest one drawn is 42, below
  // the pedigree's 44.
  constexpr int kLayers = 7, kWidth = 6;
  std::mt19937 random(seed);
  MemoryPedigree pedigree(kLayers * kWidth + 2);
  const auto pick = [&](int layer) {
    // 0 stands for an unknown parent: there is none above the top layer, and about one draw in
    // seven gives none below it.
    if (layer >= kLayers || random() % 7 == 0) return 0;
    return layer * kWidth + static_cast<int>(random() % kWidth) + 1;
  };
  const auto give = [&](Individual child, int layer) {
    // The two draws stand in statements of their own, which fixes their order and so the pedigree
    // that a seed gives.
    const int father = pick(layer + 1);
    const int mother = pick(layer + 1 + static_cast<int>(random() % 2));
    // One individual must not be both father and mother of a child, so on a clash the mother
    // becomes unknown.
    pedigree.GiveFatherAndMother(child, father, mother == father ? 0 : mother);
  };
  // Of layer 0 only individual 1 gets parents; 2 to 6 stay outside the ancestry.
  give(1, 0);
  for (int layer = 1; layer < kLayers; ++layer) {
    for (int k = 1; k <= kWidth; ++k) give(layer * kWidth + k, layer);
  }
  return pedigree;
}

// Every number of every individual, line by line.
std::map<Individual, std::vector<std::uint64_t>> EveryNumber(MemoryPedigree& pedigree, Individual start) {
  // A stack of lines still to follow. An individual reached along three lines is taken off three
  // times and gets three numbers. This ends because parents come only from higher layers, and at
  // most six steps keep each number below 128.
  std::map<Individual, std::vector<std::uint64_t>> numbers;
  std::vector<std::pair<Individual, std::uint64_t>> waiting{{start, 1}};
  while (!waiting.empty()) {
    // Copied, not bound by reference, because pop_back destroys the element.
    const auto [individual, number] = waiting.back();
    waiting.pop_back();
    numbers[individual].push_back(number);
    const Parents parents = pedigree.ParentsOf(individual);
    for (int p = 0; p < parents.count; ++p) {
      // The role decides the bit, not the position: an individual with only a mother known may
      // have her at index 0. A father is 2n, a mother 2n + 1.
      const std::uint64_t bit = parents.roles[static_cast<std::size_t>(p)] == ParentRole::Mother ? 1 : 0;
      waiting.emplace_back(parents.individuals[static_cast<std::size_t>(p)], 2 * number + bit);
    }
  }
  // The stack meets the lines in no order of number, while the comparison needs the lowest first.
  for (auto& [individual, all] : numbers) std::sort(all.begin(), all.end());
  return numbers;
}

TEST(AhnentafelLinesTest, LowestNumbersAndCountsAsEveryLineWrittenOut) {
  // Limits only the numbers kept for each individual; the count must still cover every line.
  constexpr std::size_t kKept = 3;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    MemoryPedigree pedigree = Generated(seed);
    const AhnentafelLines lines(pedigree, 1, kKept);
    const auto every = EveryNumber(pedigree, 1);
    for (Individual individual = 1; individual < static_cast<Individual>(pedigree.ParentNumbers()); ++individual) {
      const AncestorNumbers& numbers = lines.Of(individual);
      const auto found = every.find(individual);
      if (found == every.end()) {
        // Individuals that no line reaches are asked for too, and must come back without numbers.
        EXPECT_TRUE(numbers.lowest.empty()) << individual;
        continue;
      }
      const std::vector<std::uint64_t>& all = found->second;
      EXPECT_EQ(numbers.count, SlotCount(all.size())) << individual;
      // With the sizes equal, all[i] below stays in range; a mismatch ends the whole test.
      ASSERT_EQ(numbers.lowest.size(), std::min(all.size(), kKept)) << individual;
      for (std::size_t i = 0; i < numbers.lowest.size(); ++i) {
        EXPECT_EQ(numbers.lowest[i].Value(), SlotCount(all[i])) << individual << " number " << i;
      }
    }
  }
}

TEST(AhnentafelLinesTest, LineInWordsWholeAndShortened) {
  // Six steps are still written whole. From seven on, the words keep the first three steps and the
  // last two and add the total, so FMFMMMF drops only the two mothers in its middle.
  const struct {
    std::string line;
    std::string words;
  } cases[] = {
      {"", "the individual itself"},
      {"F", "father"},
      {"FMF", "father's mother's father"},
      {"MMMMMM", "mother's mother's mother's mother's mother's mother"},
      {"FMFMMMF", "father's mother's father's \u2026 mother's father (7 steps)"},
      {std::string(39, 'M') + "F", "mother's mother's mother's \u2026 mother's father (40 steps)"},
  };
  for (const auto& c : cases) EXPECT_EQ(LineWords(NumberOfLine(c.line)), c.words) << c.line;
}

TEST(AhnentafelLinesTest, NumbersOrderedByValue) {
  // 4 < 5 < 6 < 7 < 8: by steps, then the line a father before a mother.
  const std::vector<std::string> rising = {"FF", "FM", "MF", "MM", "FFF"};
  for (std::size_t i = 0; i + 1 < rising.size(); ++i) EXPECT_LT(NumberOfLine(rising[i]), NumberOfLine(rising[i + 1]));
  EXPECT_EQ(NumberOfLine("MF").Value(), SlotCount(6));
}

TEST(AhnentafelLinesTest, NumbersPast64Bits) {
  // Generation g is 2g - 2 and 2g - 1, both children of the couple above: the
  // father of generation 100 is reached along 2^98 lines, the lowest all
  // fathers, 2^99.
  MemoryPedigree pedigree = test_support::Doubling(100);
  const AhnentafelLines lines(pedigree, 1, 3);
  const AncestorNumbers& top = lines.Of(198);
  // Generation 100 is 99 steps up. The last step must be to a father, which leaves 98 free choices
  // between two parents.
  EXPECT_EQ(top.count, SlotCount::PowerOfTwo(98));
  ASSERT_EQ(top.lowest.size(), 3U);
  EXPECT_EQ(top.lowest[0].Value(), SlotCount::PowerOfTwo(99));
  // The last bit is 0 for a father, so the next lowest numbers change the steps before it: a
  // mother one step earlier adds 2, two steps earlier adds 4.
  EXPECT_EQ(top.lowest[1].Value(), SlotCount::PowerOfTwo(99) + SlotCount(2));
  EXPECT_EQ(top.lowest[2].Value(), SlotCount::PowerOfTwo(99) + SlotCount(4));
  EXPECT_EQ(LineWords(top.lowest[0]), "father's father's father's \u2026 father's father (99 steps)");
  // The same line of fathers with a mother as its last step.
  EXPECT_EQ(lines.Of(199).lowest[0].Value(), SlotCount::PowerOfTwo(99) + SlotCount(1));
}

TEST(AhnentafelLinesTest, EndsNearestFirstWithTheParentUnknownAndTheSlotsToFill) {
  // 1's parents are 2 and 3; 2's father 4 is unknown-parented, its mother
  // 5 has a mother 7 only; 3 has the father 6 only, 6 the parents 8 and 5.
  MemoryPedigree pedigree(9);
  pedigree.GiveFatherAndMother(1, 2, 3);
  pedigree.GiveFatherAndMother(2, 4, 5);
  pedigree.GiveFatherAndMother(3, 6, 0);
  pedigree.GiveFatherAndMother(5, 0, 7);
  pedigree.GiveFatherAndMother(6, 8, 5);
  const AhnentafelLines lines(pedigree, 1, 2);
  // The limit 0 asks for every end; the call with 2 further down cuts the same order short.
  const std::vector<LineEnd> ends = LineEnds(pedigree, 1, lines, 0);
  // An individual is an end as soon as one parent is unknown, so 3 and 5 are listed although each
  // has a known parent. 7 is the mother of 5, hence 2 * 5 + 1 = 11 and 2 * 13 + 1 = 27.
  const struct {
    Individual individual;
    std::uint64_t lowest;
    std::uint64_t numbers;
    UnknownParents unknown;
  } expected[] = {
      {3, 3, 1, UnknownParents::Mother},  // generation 2
      {4, 4, 1, UnknownParents::Both},    // generation 3
      {5, 5, 2, UnknownParents::Father},  // 5 and 13
      {7, 11, 2, UnknownParents::Both},   // 11 and 27
      {8, 12, 1, UnknownParents::Both},
  };
  ASSERT_EQ(ends.size(), std::size(expected));
  for (std::size_t i = 0; i < ends.size(); ++i) {
    EXPECT_EQ(ends[i].individual, expected[i].individual) << i;
    EXPECT_EQ(ends[i].lowest.Value(), SlotCount(expected[i].lowest)) << i;
    // Fills() follows the lines that reach the individual, not the parents missing: 7 lacks both
    // and still gives 2.
    EXPECT_EQ(ends[i].Fills(), SlotCount(expected[i].numbers)) << i;
    EXPECT_EQ(ends[i].unknown, expected[i].unknown) << i;
  }
  const std::vector<LineEnd> first2 = LineEnds(pedigree, 1, lines, 2);
  ASSERT_EQ(first2.size(), 2U);
  EXPECT_EQ(first2[1].individual, 4);
}

}  // namespace
}  // namespace kinreach::ancestry
