// The formats of kinreach-count over hand-made analyses: the bars' parts
// rounded to fill their width, the short forms of long counts, counts past
// 64 bits whole in every format, the
// JSON's escaping and its lists, colour only when asked for, the page's
// escaping, sections and lists.
#include "programs/count/count_formats.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "programs/common/markup_text.h"
#include "programs/count/count_chart.h"
#include "programs/count/count_data.h"
#include "programs/count/count_figures.h"
#include "programs/count/count_page.h"
#include "programs/count/text_table.h"
#include "tests/support/document_syntax.h"

namespace kinreach::programs {
namespace {

// Generation `generation` offered `offered` slots by the generation before,
// `slots` of them filled by `distinct` individuals.
ancestry::GenerationFigures Figures(int generation, ancestry::SlotCount offered, ancestry::SlotCount slots,
                                    std::int64_t distinct) {
  ancestry::GenerationFigures g;
  g.generation = generation;
  g.possible = ancestry::SlotCount::PowerOfTwo(generation - 1);
  g.slots = slots;
  g.distinct = distinct;
  g.newcomers = distinct;
  g.repeats = slots - ancestry::SlotCount(static_cast<std::uint64_t>(distinct));
  g.offered = offered;
  g.missing = offered - slots;
  g.emptyEarlier = g.possible - offered;
  g.percent = 100 * slots.Ratio(g.possible);
  ancestry::SetShares(g);
  return g;
}

TEST(CountFormatsTest, BarPartsAreRoundedToFillTheBarExactly) {
  using ancestry::SlotCount;
  struct Case {
    ancestry::GenerationFigures figures;
    int width;
    std::array<int, kBarPartCount> cells;
  };
  const std::vector<Case> cases = {
      {Figures(2, 2, 2, 2), 40, {40, 0, 0}},
      {Figures(4, 8, 5, 5), 40, {25, 0, 15}},
      // Shares 6.67, 13.33 and 20 cells: the cell left over goes to the
      // largest remainder.
      {Figures(9, 6, 3, 1), 40, {7, 13, 20}},
      // Equal remainders: the earlier parts first.
      {Figures(5, 6, 4, 2), 10, {4, 3, 3}},
      // Beyond 64 bits: one distinct in 2^99 slots still counts as nothing
      // of a cell, and the share does not fade with the depth.
      {Figures(101, SlotCount::PowerOfTwo(99), SlotCount::PowerOfTwo(98), 1), 40, {0, 20, 20}},
  };
  for (const Case& c : cases) {
    const auto cells = BarCells(c.figures, c.width);
    EXPECT_EQ(cells, c.cells) << "generation " << c.figures.generation;
    EXPECT_EQ(std::accumulate(cells.begin(), cells.end(), 0), c.width);
  }
}

ancestry::SlotCount TimesTen(ancestry::SlotCount count, int times) {
  for (int i = 0; i < times; ++i) count *= 10;
  return count;
}

ancestry::SlotCount PowerOfThree(int n) {
  ancestry::SlotCount power(1);
  for (int i = 0; i < n; ++i) power *= 3;
  return power;
}

TEST(CountFormatsTest, CountsPast20DigitsAreShortUnlessExact) {
  using ancestry::SlotCount;
  struct Case {
    SlotCount count;
    std::string text;
    std::string data;
    std::string exact;  // "" when the same as text
  };
  const std::vector<Case> cases = {
      {0, "0", "0", ""},
      {TimesTen(1, 20) - 1, "99999999999999999999", "99999999999999999999", ""},
      {SlotCount::PowerOfTwo(64), "18446744073709551616", "18446744073709551616", ""},  // 20 digits: whole
      {TimesTen(1, 20), "1.00 \u00d7 10^20", "1.00e20", "100000000000000000000"},
      {SlotCount::PowerOfTwo(69), "2^69", "2^69", "590295810358705651712"},
      {SlotCount::PowerOfTwo(29999), "2^29999", "2^29999", ""},
      {TimesTen(161, 58), "1.61 \u00d7 10^60", "1.61e60", ""},
      {SlotCount::PowerOfTwo(100) + 1, "1.27 \u00d7 10^30", "1.27e30", "1267650600228229401496703205377"},
      {SlotCount::PowerOfTwo(100) + SlotCount::PowerOfTwo(70), "1.27 \u00d7 10^30", "1.27e30", ""},
      {TimesTen(9996, 21), "1.00 \u00d7 10^25", "1.00e25", ""},  // 9.996 rounds up into the exponent
      {PowerOfThree(20000), "2.66 \u00d7 10^9542", "2.66e9542", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountFigure(c.count, FigureForm::Text, false), c.text);
    EXPECT_EQ(CountFigure(c.count, FigureForm::Data, false), c.data);
    if (!c.exact.empty()) {
      EXPECT_EQ(CountFigure(c.count, FigureForm::Text, true), c.exact);
    }
  }
  EXPECT_EQ(CountFigure(PowerOfThree(20000), FigureForm::Data, true).size(), 9543u);
}

TEST(CountFormatsTest, PercentagesKeepThreeSignificantDigitsAndAreZeroOnlyForNothing) {
  using ancestry::SlotCount;
  struct Case {
    SlotCount part, whole;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0, 8, "0%"},
      {8, 8, "100.00%"},
      {1, 32, "3.12%"},          // 3.125: the double's own rounding, as before
      {1, 128, "0.781%"},
      {15, SlotCount::PowerOfTwo(19), "0.00286%"},  // fifteen ancestors in generation 20
      {143, TimesTen(1, 7), "0.00143%"},
      {1, TimesTen(1, 7), "0.0000100%"},
      {1, TimesTen(1, 8), "1.00 \u00d7 10^-6%"},
      {1, SlotCount::PowerOfTwo(30000), "1.26 \u00d7 10^-9029%"},  // past a double's range
  };
  for (const Case& c : cases) EXPECT_EQ(PercentFigure(c.part, c.whole), c.text) << c.text;
  EXPECT_EQ(PercentFigure(0.0), "0%");
  EXPECT_EQ(PercentFigure(11.0 / 19.0), "57.89%");
  EXPECT_EQ(PercentFigure(0.5e-3), "0.0500%");
}

// A pedigree of `generations` generations, two individuals over and over
// in each, whose counts are wide: full up to generation 11, then one slot
// short of the offered, then 10^11 slots from generation 40.
CountedPerson WidePerson(int generations) {
  CountedPerson person;
  person.cp437Name = "Wide, Figures";
  person.analysis.startRin = 1;
  ancestry::SlotCount slots(1);
  for (int g = 2; g <= generations; ++g) {
    const ancestry::SlotCount offered = slots + slots;
    slots = g < 12 ? offered : g < 40 ? offered - ancestry::SlotCount(1) : TimesTen(1, 11);
    person.analysis.generations.push_back(Figures(g, offered, slots, 2));
  }
  person.analysis.deepestGeneration = generations;
  return person;
}

TEST(CountFormatsTest, TextFitsTheColumnsWithABarForEveryGeneration) {
  using ancestry::SlotCount;
  const std::vector<CountedPerson> people = {WidePerson(66)};
  for (const int columns : {40, 80, 132, 300}) {
    SCOPED_TRACE(std::to_string(columns) + " columns");
    const std::string text = CountText(people, {}, {false, columns}, false);
    std::istringstream lines(text);
    int bars = 0;
    std::size_t barCells = 0;
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(Columns(line), static_cast<std::size_t>(columns)) << line;
      const std::size_t glyph = line.find("\xe2\x96");
      // A bar's row: figures, not the legend's words, before the bar.
      if (glyph == std::string::npos || line.substr(0, glyph).find_first_of("abcdefghijklmnopqrstuvwxyz") !=
                                            std::string::npos) {
        continue;
      }
      ++bars;
      const std::size_t cells = Columns(line.substr(glyph));
      if (barCells == 0) barCells = cells;
      EXPECT_EQ(cells, barCells) << "every bar as wide: " << line;
      EXPECT_EQ(Columns(line), static_cast<std::size_t>(columns)) << "the bar takes the room left: " << line;
    }
    EXPECT_EQ(bars, 65) << text;
  }
  // With room for the figures, the bars follow them on their rows.
  const std::string wide = CountText(people, {}, {false, 300}, false);
  EXPECT_NE(wide.find("\n 66  36893488147419103232  100000000000  "), std::string::npos) << wide;
}

TEST(CountFormatsTest, WrappingKeepsTheBlanksWithinALine) {
  EXPECT_EQ(Wrapped("Ancestry of Doe,  John  (RIN 1)", 80), "Ancestry of Doe,  John  (RIN 1)\n");
  EXPECT_EQ(Wrapped("one two three four", 9), "one two\nthree\nfour\n");
  EXPECT_EQ(Wrapped("one two three", 7, 2), "one two\n  three\n");
  EXPECT_EQ(Wrapped("unbreakable-word here", 5), "unbreakable-word\nhere\n");
}

// The Ahnentafel number of the line of `steps` fathers: 2^steps.
ancestry::AhnentafelNumber Fathers(int steps) {
  ancestry::AhnentafelNumber number;
  for (int i = 0; i < steps; ++i) number = number.Parent(ancestry::ParentRole::Father);
  return number;
}

// Elin's two parents, both known; then a generation 70 whose every slot is
// filled by 1000 individuals over and over.
CountedPerson BigPerson() {
  CountedPerson person;
  person.cp437Name = "Quote\"s, Back\\slash \x8e";  // 0x8E is Ä
  person.gedcomId = "I7";
  ancestry::AncestryAnalysis& a = person.analysis;
  a.startRin = 7;
  a.generations = {Figures(2, 2, 2, 2),
                   Figures(70, ancestry::SlotCount::PowerOfTwo(69), ancestry::SlotCount::PowerOfTwo(69), 1000)};
  a.totalSlots = ancestry::SlotCount::PowerOfTwo(69) + 2;
  a.distinctAncestors = 1002;
  a.implex = 0.999;
  a.deepestGeneration = 70;
  a.completeness10 = 1;
  a.completenessAll = 2;
  a.repeated = {{5, ancestry::SlotCount::PowerOfTwo(68), {69, 70}}};
  person.listed.repeatedNumbers = {{Fathers(68)}};
  person.listed.ends = {{9, Fathers(69), ancestry::SlotCount::PowerOfTwo(68), ancestry::UnknownParents::Both}};
  person.listed.endsInAll = 1;
  person.ancestorNames = {{5, "Tab\there"}, {9, "End, Line"}};
  return person;
}

constexpr std::string_view kTwoTo69 = "590295810358705651712";

TEST(CountFormatsTest, CountsPast64BitsAreWrittenWholeWhenExact) {
  const std::vector<CountedPerson> people = {BigPerson()};
  const std::string csv = CountCsv(people, CsvTable::Generations, std::nullopt, true);
  EXPECT_NE(csv.find("\n7,70," + std::string(kTwoTo69) + "," + std::string(kTwoTo69) + ",100,1000,1000,"),
            std::string::npos)
      << csv;

  const std::string json = CountJson(people, {1, true}, std::nullopt, kNewestSchema, true);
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
  const std::string text = CountText(people, {}, {false, 300}, true);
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
  const std::string full = CountJson(people, {1, true}, std::nullopt, kNewestSchema, true);
  EXPECT_NE(full.find("\"name\": \"Quote\\\"s, Back\\\\slash \u00c4\""), std::string::npos) << full;
  EXPECT_NE(full.find("\"id\": \"@I7@\""), std::string::npos);
  EXPECT_NE(full.find("{\"rin\": 5, \"name\": \"Tab\\u0009here\", \"slots\": \"295147905179352825856\", "
                      "\"generations\": [69, 70], \"numbers\": [{\"number\": \"295147905179352825856\", "
                      "\"line\": \"father's father's father's \u2026 father's father (68 steps)\"}]}"),
            std::string::npos)
      << full;
  EXPECT_NE(full.find("{\"rin\": 9, \"name\": \"End, Line\", \"generation\": 70, \"ahnentafel\": {\"number\": "
                      "\"590295810358705651712\", \"line\": \"father's father's father's \u2026 father's father "
                      "(69 steps)\"}, \"unknown\": \"both\", \"lines\": \"295147905179352825856\"}"),
            std::string::npos)
      << full;

  const std::string bare = CountJson(people, {}, std::nullopt, kNewestSchema, true);
  EXPECT_EQ(bare.find("\"repeated\""), std::string::npos);
  EXPECT_EQ(bare.find("\"ends\""), std::string::npos);

  CountedPerson noParents;
  noParents.analysis.startRin = 3;
  const std::string empty = CountJson({noParents}, {2, true}, std::nullopt, kNewestSchema, false);
  EXPECT_NE(empty.find("\"id\": null"), std::string::npos);
  EXPECT_NE(empty.find("\"generations\": []"), std::string::npos) << empty;
  EXPECT_NE(empty.find("\"repeated\": []"), std::string::npos);
  EXPECT_NE(empty.find("\"ends\": []"), std::string::npos);
}

// A coefficient deep in a pedigree: its denominator is written as a count,
// short past 20 digits unless exact; names and words are escaped, the
// document strict JSON in both schemas and as a CSV table.
TEST(CountFormatsTest, CoefficientsPast64BitsInEveryFormat) {
  CountedPerson person = BigPerson();
  SharedAncestry parents;
  parents.first = 5;
  parents.second = 9;
  parents.common.nearest = {{11, 69, 69}};
  parents.common.all = 1;
  parents.words = "\"sixty-eighth\" cousins";
  parents.kinship = ancestry::DyadicFraction(3, 70);
  person.listed.parents = parents;
  person.listed.inbreeding = parents.kinship;
  person.ancestorNames[11] = "Far, Away";
  const CountLists lists{.repeated = 1, .ends = true, .relation = true};
  std::string why;
  const std::string shortJson = CountJson({person}, lists, std::nullopt, kNewestSchema, false);
  EXPECT_TRUE(test_support::IsStrictJson(shortJson, why)) << why << shortJson;
  EXPECT_NE(shortJson.find("\"relationship\": \"\\\"sixty-eighth\\\" cousins\""), std::string::npos) << shortJson;
  EXPECT_NE(shortJson.find("\"inbreeding\": {\"fraction\": \"3/2^70\", \"decimal\": 2.541098841762901e-21}"),
            std::string::npos)
      << shortJson;
  EXPECT_NE(shortJson.find("{\"rin\": 11, \"name\": \"Far, Away\", \"generation_father\": 71, \"generation_mother\": 71}"),
            std::string::npos)
      << shortJson;
  const std::string exactJson = CountJson({person}, lists, std::nullopt, kNewestSchema, true);
  EXPECT_TRUE(test_support::IsStrictJson(exactJson, why)) << why;
  EXPECT_NE(exactJson.find("\"fraction\": \"3/1180591620717411303424\""), std::string::npos) << exactJson;
  const std::string first = CountJson({person}, lists, std::nullopt, 1, false);
  EXPECT_TRUE(test_support::IsStrictJson(first, why)) << why;
  EXPECT_EQ(first.find("\"relation\""), std::string::npos) << "schema 1 has no relation";
  EXPECT_EQ(CountCsv({person}, CsvTable::Relation, std::nullopt, false),
            "rin,father,mother,relationship,common_ancestors_in_all,inbreeding,inbreeding_decimal,ancestor,name,"
            "generation_father,generation_mother\n"
            "7,5,9,\"\"\"sixty-eighth\"\" cousins\",1,3/2^70,2.541098841762901e-21,11,\"Far, Away\",71,71\n");
}

TEST(CountFormatsTest, ColourOnlyWhenAskedFor) {
  const std::vector<CountedPerson> people = {BigPerson()};
  EXPECT_EQ(CountText(people, {}, {}, false).find('\x1b'), std::string::npos);
  const std::string coloured = CountText(people, {}, {true, 80}, false);
  EXPECT_NE(coloured.find("\x1b[32m\u2588"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[0m"), std::string::npos);
}

TEST(CountFormatsTest, ChartEscapesTheNameAndDrawsEveryGeneration) {
  const std::string svg = CountChartSvg({BigPerson()}, false);
  EXPECT_NE(svg.find("Ancestry of Quote&quot;s, Back\\slash \u00c4 (RIN 7)"), std::string::npos) << svg;
  EXPECT_NE(svg.find("id=\"chart1-generation2\""), std::string::npos);
  EXPECT_NE(svg.find("id=\"chart1-generation70\""), std::string::npos);
  EXPECT_NE(svg.find(">Gen 70</text>"), std::string::npos);
  std::string why;
  EXPECT_TRUE(test_support::IsWellFormedXml(svg, why)) << why;
  // Generation 70's figures are printed beside its bar, and their columns
  // widen for every digit.
  EXPECT_NE(svg.find("class=\"figures\">2^69</text>"), std::string::npos) << svg;
  const std::string exact = CountChartSvg({BigPerson()}, true);
  EXPECT_TRUE(test_support::IsWellFormedXml(exact, why)) << why;
  EXPECT_NE(exact.find("class=\"figures\">" + std::string(kTwoTo69) + "</text>"), std::string::npos);
  const auto widthOf = [](const std::string& chart) {
    const std::size_t at = chart.find("width=\"") + 7;
    return std::stod(chart.substr(at, chart.find('"', at) - at));
  };
  EXPECT_GT(widthOf(exact), widthOf(svg) + 2 * 7 * static_cast<double>(kTwoTo69.size() - 4)) << "slots, offered";
}


// The page escapes every text that comes from outside, holds each
// person's sections in order with a chart whose ids are its own, says
// what a person without parents lacks, and ends with the comparison.
TEST(CountFormatsTest, PageEscapesTextsAndHoldsEverySectionOfEachPerson) {
  EXPECT_EQ(MarkupEscaped("a&b<c>d\"e'f \u00c4"), "a&amp;b&lt;c&gt;d&quot;e&apos;f \u00c4");
  CountedPerson hostile = BigPerson();
  hostile.cp437Name = "<script>x</script>, A&B 'C'";
  hostile.ancestorNames[9] = "<b>End</b>";
  CountedPerson twin = BigPerson();
  twin.analysis.startRin = 8;
  CountedPerson noParents;
  noParents.analysis.startRin = 3;
  noParents.cp437Name = "Alone, Ann";
  ComparedPair pair;
  pair.shared.first = 7;
  pair.shared.second = 3;
  pair.names = {{7, "<i>First</i>"}, {3, "Alone, Ann"}};
  const std::string page = CountPage({hostile, twin, noParents}, pair, false);

  EXPECT_EQ(page.find("<script"), std::string::npos) << page;
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_EQ(page.find("<?xml"), std::string::npos) << "a declaration inside the page";
  const std::string heading = "Ancestry of &lt;script&gt;x&lt;/script&gt;, A&amp;B &apos;C&apos; (RIN 7, @I7@)";
  EXPECT_NE(page.find("<title>" + heading + "</title>"), std::string::npos) << page;
  EXPECT_NE(page.find("<h1>" + heading + "</h1>"), std::string::npos);
  EXPECT_NE(page.find("&lt;b&gt;End&lt;/b&gt;"), std::string::npos);

  // Each section once, in order, for each person in turn; the comparison
  // after them.
  std::size_t at = 0;
  for (const std::string_view person : {"person1", "person2", "person3"}) {
    for (const std::string_view section :
         {"generations", "chart", "ends", "repeated", "sides", "relation", "inbreeding"}) {
      const std::string id = "<section id=\"" + std::string(person) + "-" + std::string(section) + "\">";
      const std::size_t found = page.find(id, at);
      ASSERT_NE(found, std::string::npos) << id << " after " << at;
      EXPECT_EQ(page.find(id, found + 1), std::string::npos) << id << " twice";
      at = found;
    }
  }
  const std::size_t common = page.find("<article id=\"common\">");
  EXPECT_NE(common, std::string::npos);
  EXPECT_GT(common, at);
  // Each chart's ids are its own, so that no id is twice in the page.
  const std::size_t second = page.find("<article id=\"person2\">");
  EXPECT_LT(page.find("id=\"chart1-generation70\""), second);
  EXPECT_EQ(page.find("id=\"chart1-", second), std::string::npos) << "the second chart takes the first's ids";
  const std::size_t chart2 = page.find("id=\"chart2-generation70\"");
  EXPECT_NE(chart2, std::string::npos);
  EXPECT_GT(chart2, second);
  const std::string third = page.substr(page.find("<article id=\"person3\">"));
  for (const std::string_view said : {kNoParentsSentence, std::string_view("No parent is recorded."),
                                      std::string_view("F = <strong>0</strong>")}) {
    EXPECT_NE(third.find(said), std::string::npos) << said;
  }
  EXPECT_NE(page.find("&lt;i&gt;First&lt;/i&gt; (RIN 7)"), std::string::npos);
}

// The page shows every list; a length asked for holds, and --ends alone
// keeps every line end.
TEST(CountFormatsTest, PageListsAddWhatThePageShows) {
  struct Case {
    CountLists asked;
    std::size_t repeated, endsShown;
  };
  const std::vector<Case> cases = {
      {{}, kPageListLength, kPageListLength},
      {{.repeated = 3, .ends = true, .endsShown = 5}, 3, 5},
      {{.ends = true}, kPageListLength, 0},
      {{.common = true}, kPageListLength, kPageListLength},
  };
  for (const Case& c : cases) {
    const CountLists made = PageLists(c.asked);
    EXPECT_EQ(made.repeated, c.repeated);
    EXPECT_EQ(made.endsShown, c.endsShown);
    EXPECT_TRUE(made.ends && made.relation && made.sides);
    EXPECT_EQ(made.common, c.asked.common);
  }
}

}  // namespace
}  // namespace kinreach::programs
