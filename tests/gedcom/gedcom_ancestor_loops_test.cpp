// Loop breaking over hand-made family graphs: an ancestor reached along two
// lines is no loop; a loop loses one family of parents, where it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gedcom/gedcom_ancestor_loops.h"

namespace kinreach::gedcom {
namespace {

constexpr std::size_t kNone = kNoRecord;

// Individual i's FAMC stands on line 100 + i.
FamilyGraph Graph(const std::vector<std::size_t>& parents, const std::vector<std::array<std::size_t, 2>>& partners) {
  FamilyGraph graph;
  for (std::size_t i = 0; i < parents.size(); ++i) graph.parents.push_back({parents[i], 100 + static_cast<int>(i), {}});
  graph.partners = partners;
  return graph;
}

TEST(GedcomAncestorLoopsTest, EachLoopLosesTheFamilyThatClosesIt) {
  struct Case {
    std::string name;
    std::vector<std::size_t> parents;  // each individual's family
    std::vector<std::array<std::size_t, 2>> partners;
    std::vector<std::size_t> broken;   // the individuals whose parents are dropped, in order
  };
  const std::vector<Case> cases = {
      {"one ancestor along two lines", {0, 1, 2, kNone}, {{1, 2}, {3, kNone}, {3, kNone}}, {}},
      {"own parent as the second partner", {0, kNone}, {{1, 0}}, {0}},
      {"two loops", {0, 1, 2, 3}, {{1, kNone}, {0, kNone}, {3, kNone}, {2, kNone}}, {1, 3}},
      {"a loop above an individual outside it", {0, 1, 2}, {{1, kNone}, {2, kNone}, {1, kNone}}, {2}},
      {"a loop through the second partner", {0, kNone, 1}, {{1, 2}, {0, kNone}}, {2}},
  };
  for (const Case& c : cases) {
    FamilyGraph graph = Graph(c.parents, c.partners);
    std::vector<std::size_t> brokenIndividuals;
    for (const LoopBreak& broken : BreakAncestorLoops(graph)) {
      EXPECT_EQ(broken.dropped.line, 100 + static_cast<int>(broken.individual)) << c.name;
      brokenIndividuals.push_back(broken.individual);
    }
    EXPECT_EQ(brokenIndividuals, c.broken) << c.name;
    for (std::size_t i = 0; i < c.parents.size(); ++i) {
      const bool broken = std::find(c.broken.begin(), c.broken.end(), i) != c.broken.end();
      EXPECT_EQ(graph.parents[i].family, broken ? kNone : c.parents[i]) << c.name << " individual " << i;
    }
  }
}

}  // namespace
}  // namespace kinreach::gedcom
