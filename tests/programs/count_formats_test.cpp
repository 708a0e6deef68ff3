// The formats of kinreach-count over hand-made analyses: the bars' parts
// rounded to fill their width, counts past 64 bits in every format, the
// JSON's escaping and its lists, colour only when asked for.
#include "programs/count/count_formats.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "programs/count/count_chart.h"

namespace kinreach::programs {
namespace {

ancestry::GenerationFigures Figures(int generation, ancestry::SlotCount slots, std::int64_t distinct, ancestry::SlotCount missing,
                          ancestry::SlotCount emptyEarlier) {
  ancestry::GenerationFigures g;
  g.generation = generation;
  g.possible = ancestry::SlotCount::PowerOfTwo(generation - 1);
  g.slots = slots;
  g.distinct = distinct;
  g.newcomers = distinct;
  g.repeats = slots - ancestry::SlotCount(static_cast<std::uint64_t>(distinct));
  g.missing = missing;
  g.emptyEarlier = emptyEarlier;
  g.percent = 100 * slots.Ratio(g.possible);
  return g;
}

TEST(CountFormatsTest, BarPartsAreRoundedToFillTheBarExactly) {
  struct Case {
    ancestry::GenerationFigures figures;
    int width;
    std::array<int, kBarPartCount> cells;
  };
  const std::vector<Case> cases = {
      {Figures(2, 2, 2, 0, 0), 40, {40, 0, 0, 0}},
      {Figures(4, 5, 5, 3, 0), 40, {25, 0, 15, 0}},
      // Shares 0.3125, 0.3125, 0.625, 38.75: the two cells left over go to
      // the largest remainders.
      {Figures(9, 4, 2, 4, 248), 40, {0, 0, 1, 39}},
      // Equal remainders: the earlier parts first.
      {Figures(3, 2, 1, 1, 1), 10, {3, 3, 2, 2}},
      // Beyond 64 bits: one slot in 2^99 still counts as nothing of a cell.
      {Figures(100, 1, 1, 1, ancestry::SlotCount::PowerOfTwo(99) - 2), 40, {0, 0, 0, 40}},
  };
  for (const Case& c : cases) {
    const auto cells = BarCells(c.figures, c.width);
    EXPECT_EQ(cells, c.cells) << "generation " << c.figures.generation;
    EXPECT_EQ(std::accumulate(cells.begin(), cells.end(), 0), c.width);
  }
}

// Elin's two parents, both known; then a generation 70 whose every slot is
// filled by 1000 individuals over and over.
CountedPerson BigPerson() {
  CountedPerson person;
  person.cp437Name = "Quote\"s, Back\\slash \x8e";  // 0x8E is Ä
  person.gedcomId = "I7";
  ancestry::AncestryAnalysis& a = person.analysis;
  a.startRin = 7;
  a.generations = {Figures(2, 2, 2, 0, 0), Figures(70, ancestry::SlotCount::PowerOfTwo(69), 1000, 0, 0)};
  a.totalSlots = ancestry::SlotCount::PowerOfTwo(69) + 2;
  a.distinctAncestors = 1002;
  a.implex = 0.999;
  a.deepestGeneration = 70;
  a.completeness10 = 1;
  a.completenessAll = 2;
  a.repeated = {{5, ancestry::SlotCount::PowerOfTwo(68), {69, 70}}};
  a.ends = {{9, 70}};
  person.ancestorNames = {{5, "Tab\there"}, {9, "End, Line"}};
  return person;
}

constexpr std::string_view kTwoTo69 = "590295810358705651712";

TEST(CountFormatsTest, CountsPast64BitsAreWrittenWhole) {
  const std::vector<CountedPerson> people = {BigPerson()};
  const std::string csv = CountCsv(people);
  EXPECT_NE(csv.find("\n7,70," + std::string(kTwoTo69) + "," + std::string(kTwoTo69) + ",100,1000,1000,"),
            std::string::npos)
      << csv;

  const std::string json = CountJson(people, {1, true});
  EXPECT_NE(json.find("\"possible\": \"" + std::string(kTwoTo69) + "\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"slots\": \"590295810358705651714\""), std::string::npos) << "the total";

  const std::string report = CountReport(people);
  EXPECT_NE(report.find("   Generation # 70 has %" + std::string(kTwoTo69) + " for 100.000000 percent out of%" +
                        std::string(kTwoTo69) + "\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Generation # 70 is the last generation.\r\n"), std::string::npos);
  EXPECT_NE(report.find("Quote\"s, Back\\slash \u00c4 RIN: 7\r\n"), std::string::npos) << "UTF-8 in the report";

  // The text table's columns widen to the widest number.
  const std::string text = CountText(people, {}, false);
  std::istringstream lines(text);
  std::vector<std::size_t> barStarts;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t glyph = line.find("\xe2\x96");  // the block characters U+2580 to U+25BF
    if (glyph != std::string::npos && line.find("Bars:") == std::string::npos) barStarts.push_back(glyph);
  }
  ASSERT_EQ(barStarts.size(), 2u) << text;
  EXPECT_EQ(barStarts[0], barStarts[1]) << text;
  EXPECT_GT(barStarts[0], 2 * kTwoTo69.size());
}

TEST(CountFormatsTest, JsonEscapesTextsAndHoldsTheListsAskedFor) {
  const std::vector<CountedPerson> people = {BigPerson()};
  const std::string full = CountJson(people, {1, true});
  EXPECT_NE(full.find("\"name\": \"Quote\\\"s, Back\\\\slash \u00c4\""), std::string::npos) << full;
  EXPECT_NE(full.find("\"id\": \"@I7@\""), std::string::npos);
  EXPECT_NE(full.find("{\"rin\": 5, \"name\": \"Tab\\u0009here\", \"slots\": \"295147905179352825856\", "
                      "\"generations\": [69, 70]}"),
            std::string::npos)
      << full;
  EXPECT_NE(full.find("{\"rin\": 9, \"name\": \"End, Line\", \"generation\": 70}"), std::string::npos);

  const std::string bare = CountJson(people, {});
  EXPECT_EQ(bare.find("\"repeated\""), std::string::npos);
  EXPECT_EQ(bare.find("\"ends\""), std::string::npos);

  CountedPerson noParents;
  noParents.analysis.startRin = 3;
  const std::string empty = CountJson({noParents}, {2, true});
  EXPECT_NE(empty.find("\"id\": null"), std::string::npos);
  EXPECT_NE(empty.find("\"generations\": []"), std::string::npos) << empty;
  EXPECT_NE(empty.find("\"repeated\": []"), std::string::npos);
  EXPECT_NE(empty.find("\"ends\": []"), std::string::npos);
}

TEST(CountFormatsTest, ColourOnlyWhenAskedFor) {
  const std::vector<CountedPerson> people = {BigPerson()};
  EXPECT_EQ(CountText(people, {}, false).find('\x1b'), std::string::npos);
  const std::string coloured = CountText(people, {}, true);
  EXPECT_NE(coloured.find("\x1b[32m\u2588"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[0m"), std::string::npos);
}

TEST(CountFormatsTest, ChartEscapesTheNameAndDrawsEveryGeneration) {
  const std::string svg = CountChartSvg({BigPerson()});
  EXPECT_NE(svg.find("Ancestry of Quote&quot;s, Back\\slash \u00c4 (RIN 7)"), std::string::npos) << svg;
  EXPECT_NE(svg.find("id=\"chart1-generation2\""), std::string::npos);
  EXPECT_NE(svg.find("id=\"chart1-generation70\""), std::string::npos);
  EXPECT_NE(svg.find(">Gen 70</text>"), std::string::npos);
}

}  // namespace
}  // namespace kinreach::programs
