// The figures kinreach-count writes from counts rounded to their top bits,
// against those from exact counts, in every format: a ladder whose counts
// pass 256 bits, with generations at its top where nearly every line ends;
// and two individuals repeated, whose counts are powers of two far past
// the bits a rounded count keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ancestry/ancestry_analysis.h"
#include "ancestry/rounded_count.h"
#include "programs/count/count_data.h"
#include "programs/count/count_figures.h"
#include "programs/count/count_formats.h"
#include "tests/support/memory_pedigree.h"

namespace kinreach::programs {
namespace {

using ancestry::CountPrecision;
using ancestry::GenerationFigures;
using ancestry::SlotCount;

std::vector<CountedPerson> Counted(ancestry::Pedigree& pedigree, CountPrecision precision) {
  CountedPerson person;
  person.cp437Name = "LADDER, Rung";
  EXPECT_EQ(ancestry::AnalyseAncestry(pedigree, 1, person.analysis, precision).refusal,
            ancestry::AnalysisRefusal::None);
  return {person};
}

// The generations in which more than nine lines in ten end, with a count
// the rounding made inexact.
int NearlyAllEndRounded(const ancestry::AncestryAnalysis& exact, const ancestry::AncestryAnalysis& rounded) {
  int found = 0;
  for (std::size_t i = 1; i < exact.generations.size(); ++i) {
    const SlotCount reachable = exact.generations[i - 1].slots * 2;
    const bool nearlyAll = exact.generations[i].missing.Ratio(reachable) > 0.9;
    found += nearlyAll && !rounded.generations[i].missing.IsExact() ? 1 : 0;
  }
  return found;
}

TEST(RoundedFiguresTest, WrittenAsTheExactFiguresAre) {
  struct Case {
    const char* what;
    test_support::MemoryPedigree pedigree;
    bool slotsExact;           // the slots of every generation stay exact
    std::string deepestSlots;  // the slots of the deepest generation as written
  };
  std::vector<Case> cases;
  cases.push_back({"a ladder of 600", test_support::Ladder(600), false, "2"});
  cases.push_back({"two individuals over 400 generations", test_support::Doubling(400), true, "2^399"});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<CountedPerson> exact = Counted(c.pedigree, CountPrecision::Exact);
    const std::vector<CountedPerson> rounded = Counted(c.pedigree, CountPrecision::Rounded);
    const ancestry::AncestryAnalysis& e = exact[0].analysis;
    const ancestry::AncestryAnalysis& r = rounded[0].analysis;
    ASSERT_EQ(r.generations.size(), e.generations.size());
    const auto written = [](const SlotCount& count) { return CountFigure(count, FigureForm::Text, false); };
    int inexact = 0;
    bool slotsExact = true;
    for (std::size_t i = 0; i < e.generations.size(); ++i) {
      const GenerationFigures& eg = e.generations[i];
      const GenerationFigures& rg = r.generations[i];
      SCOPED_TRACE("generation " + std::to_string(eg.generation));
      EXPECT_EQ(written(rg.possible), written(eg.possible));
      EXPECT_EQ(written(rg.slots), written(eg.slots));
      EXPECT_EQ(written(rg.repeats), written(eg.repeats));
      EXPECT_EQ(written(rg.missing), written(eg.missing));
      EXPECT_EQ(written(rg.emptyEarlier), written(eg.emptyEarlier));
      EXPECT_EQ(rg.percent, eg.percent);
      EXPECT_EQ(written(rg.offered), written(eg.offered));
      EXPECT_NEAR(rg.distinctShare, eg.distinctShare, 1e-12);
      EXPECT_NEAR(rg.repeatShare, eg.repeatShare, 1e-12);
      EXPECT_NEAR(rg.missingShare, eg.missingShare, 1e-12);
      slotsExact = slotsExact && rg.slots.IsExact();
      for (const SlotCount* figure : {&rg.possible, &rg.slots, &rg.repeats, &rg.missing, &rg.emptyEarlier, &rg.offered}) {
        inexact += figure->IsExact() ? 0 : 1;
        // A rounded count is within a generation's individuals of
        // 2^kRoundedBits or past it, so written short: never as digits it
        // no longer holds.
        if (!figure->IsExact()) {
          EXPECT_GE(*figure, SlotCount::PowerOfTwo(ancestry::kRoundedBits - 1));
        }
      }
    }
    EXPECT_EQ(written(r.totalSlots), written(e.totalSlots));
    EXPECT_EQ(r.implex, e.implex);
    EXPECT_EQ(r.completenessAll, e.completenessAll);
    EXPECT_GT(inexact, 0) << "nothing was rounded";
    EXPECT_EQ(slotsExact, c.slotsExact);
    EXPECT_EQ(written(r.generations.back().slots), c.deepestSlots);
    if (!c.slotsExact) {
      EXPECT_GT(NearlyAllEndRounded(e, r), 0);
    }
    // The whole of each format, the lists included.
    const CountLists lists{.repeated = 20, .ends = true};
    EXPECT_TRUE(CountText(rounded, lists, {}, false) == CountText(exact, lists, {}, false));
    for (const CsvTable table : {CsvTable::Generations, CsvTable::Repeated, CsvTable::Ends}) {
      EXPECT_TRUE(CountCsv(rounded, table, std::nullopt, false) == CountCsv(exact, table, std::nullopt, false));
    }
    EXPECT_TRUE(CountJson(rounded, lists, std::nullopt, kNewestSchema, false) ==
                CountJson(exact, lists, std::nullopt, kNewestSchema, false));
  }
}

}  // namespace
}  // namespace kinreach::programs
