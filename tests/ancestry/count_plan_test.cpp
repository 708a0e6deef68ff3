// The plan of a count from the walk of generations, over pedigrees held in
// memory: the lines and bytes of each list file checked by hand, with
// individuals numbered past what a 16-bit partner can name; counts past 64
// bits; where a count starts to show its progress; and a loop the check let
// by, which still ends the walk.
#include "ancestry/count_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ancestry/pedigree.h"
#include "tests/support/memory_pedigree.h"

namespace kinreach::ancestry {
namespace {

using test_support::Doubling;
using test_support::MemoryPedigree;

// Individual k has the one parent k + 1, up to k = generations + 1.
MemoryPedigree Chain(int generations) {
  MemoryPedigree pedigree(static_cast<std::size_t>(generations + 2));
  for (Individual k = 1; k <= generations; ++k) pedigree.Give(k, {k + 1});
  return pedigree;
}

TEST(CountPlanTest, LinesAndBytesOfEveryListFileCheckedByHand) {
  // 1's parents are 7 and 100000; both are children of 40000 and 3, and
  // 40000's parent is 3 again.
  MemoryPedigree pedigree(100001);
  pedigree.Give(1, {7, 100000});
  pedigree.Give(7, {40000, 3});
  pedigree.Give(100000, {40000, 3});
  pedigree.Give(40000, {3});
  const CountPlan plan = PlanCount(pedigree, 1);
  EXPECT_EQ(plan.start, 1);
  // A list line is the print form (a blank, the digits, a blank) and CR LF.
  const std::vector<SlotCount> lines = {2, 4, 2};  // 7 100000; 40000 3 40000 3; 3 3
  EXPECT_EQ(plan.listLines, lines);
  EXPECT_EQ(plan.totalLines, SlotCount(8));
  EXPECT_EQ(plan.listBytes, SlotCount((5 + 10) + 2 * (9 + 5) + 2 * 5));
  EXPECT_EQ(plan.listFileBytes, (std::vector<SlotCount>{5 + 10, 2 * (9 + 5), 2 * 5}));
  EXPECT_EQ(plan.ListFileCount(), 4u);  // and the empty one the count ends on
  EXPECT_FALSE(plan.showsProgress);
}

TEST(CountPlanTest, CountsPast64BitsExactly) {
  constexpr int kDeepest = 100;
  MemoryPedigree pedigree = Doubling(kDeepest);
  const CountPlan plan = PlanCount(pedigree, 1);
  ASSERT_EQ(plan.listLines.size(), static_cast<std::size_t>(kDeepest - 1));
  SlotCount bytes;
  for (int n = 1; n < kDeepest; ++n) {
    EXPECT_EQ(plan.listLines[static_cast<std::size_t>(n - 1)], SlotCount::PowerOfTwo(n)) << "list file " << n;
    for (const int individual : {2 * n, 2 * n + 1}) {
      bytes += SlotCount::PowerOfTwo(n - 1) * static_cast<std::uint32_t>(std::to_string(individual).size() + 4);
    }
  }
  EXPECT_EQ(plan.totalLines, SlotCount::PowerOfTwo(kDeepest) - 2);
  EXPECT_EQ(plan.totalLines.Decimal(), "1267650600228229401496703205374");
  EXPECT_EQ(plan.listBytes, bytes);
  EXPECT_TRUE(plan.showsProgress);
}

TEST(CountPlanTest, ProgressShowsFromFiftyMillionLinesEachListFileCountingFiveThousand) {
  struct Case {
    const char* what;
    MemoryPedigree pedigree;
    bool showsProgress;
  };
  Case cases[] = {
      // 9 998 lines and 9 998 x 5 000 for the files: 49 999 998.
      {"a chain of 9 998 list files", Chain(9998), false},
      {"a chain of 9 999 list files", Chain(9999), true},
      // 2^25 - 2 lines and 24 x 5 000; then 2^26 - 2.
      {"24 doubling list files", Doubling(25), false},
      {"25 doubling list files", Doubling(26), true},
  };
  for (Case& c : cases) EXPECT_EQ(PlanCount(c.pedigree, 1).showsProgress, c.showsProgress) << c.what;
}

TEST(CountPlanTest, ALoopTheCheckLetByStillEndsTheWalk) {
  // 1 and 2 are each other's parent: without the check, the generations
  // would never come out empty.
  MemoryPedigree pedigree(3);
  pedigree.Give(1, {2});
  pedigree.Give(2, {1});
  const CountPlan plan = PlanCount(pedigree, 1);
  const std::vector<SlotCount> lines = {1, 1};
  EXPECT_EQ(plan.listLines, lines);
}

}  // namespace
}  // namespace kinreach::ancestry
