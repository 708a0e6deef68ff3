/*
 * Writes finished analyses for a reader, as a terminal table with bars or as the lines of the
 * report. CountText gives each person a heading, the generation table with its legend and totals,
 * then the lists asked for; CountReport joins each person's ReportOf, converted line by line from
 * code page 437 to UTF-8. The bars rest on BarCells, which turns a generation's three shares into
 * whole cells, and the arrays of bar parts all follow BarPart order, so one index serves for
 * cells, glyphs, colours and names.
 */
#include "programs/count/count_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string_view>

#include "ancestry/number_picture.h"
#include "ancestry/report_lines.h"
#include "platform/cp437.h"
#include "platform/line_end.h"
#include "programs/common/database_argument.h"
#include "programs/count/count_figures.h"
#include "programs/count/kinship_text.h"
#include "programs/count/text_table.h"

namespace kinreach::programs {
namespace {

// Counts of up to 18 digits fit the report's 64-bit line text.
constexpr std::size_t kDigitsOf64Bits = 18;
// The words "generations 2-11" are spelled out in TotalsSentences, so a change here must be made
// there too.
constexpr int kCompletenessGenerations = 10;  // g = 2 to 11

// Full block, dark shade and medium shade: the parts stay apart even where colour is off.
constexpr std::array<std::string_view, kBarPartCount> kBarGlyphs = {"\u2588", "\u2593", "\u2592"};
// ANSI green, yellow and red, each ended by kColourOff so that the colour doesn't run on into the
// text that follows.
constexpr std::array<std::string_view, kBarPartCount> kBarColours = {"\x1b[32m", "\x1b[33m", "\x1b[31m"};
// Bars narrower than this leave the table for lines of their own.
constexpr int kLeastBarCells = 10;
constexpr std::string_view kColourOff = "\x1b[0m";

// ---- text --------------------------------------------------------------

std::string Bar(const ancestry::GenerationFigures& figures, int width, bool colour) {
  const std::array<int, kBarPartCount> cells = BarCells(figures, width);
  std::string bar;
  for (std::size_t part = 0; part < kBarPartCount; ++part) {
    // A part without cells is left out whole, so no colour codes are written around nothing.
    if (cells[part] == 0) continue;
    if (colour) bar += kBarColours[part];
    // Each glyph is three bytes in UTF-8, so the length of the string is not the width of the bar;
    // that is why cells are counted here and not bytes.
    for (int i = 0; i < cells[part]; ++i) bar += kBarGlyphs[part];
    if (colour) bar += kColourOff;
  }
  return bar;
}

std::string Legend(const TextLayout& layout) {
  std::string legend = "Bars: the slots that the parents of the generation before could fill, twice its slots, as";
  for (std::size_t part = 0; part < kBarPartCount; ++part) {
    // The joins make one list out of the parts, as in "distinct, repeats and missing": a space
    // before the first, "and" before the last, a comma otherwise.
    legend += std::string(part == 0 ? " " : part + 1 == kBarPartCount ? " and " : ", ");
    if (layout.colour) legend += kBarColours[part];
    legend += std::string(kBarGlyphs[part]);
    if (layout.colour) legend += kColourOff;
    legend += " " + std::string(kBarPartNames[part]);
  }
  return Wrapped(legend + ".", static_cast<std::size_t>(layout.columns));
}

std::string TextFigure(const ancestry::SlotCount& count, bool exact) {
  return CountFigure(count, FigureForm::Text, exact);
}

// The figures, and each generation's bar in the columns they leave, or
// below them in a table of its own when they leave fewer than
// kLeastBarCells.
std::string GenerationTable(const ancestry::AncestryAnalysis& analysis, const TextLayout& layout, bool exact) {
  // The headings are row 0, so the generation at index i stands in row i + 1.
  std::vector<TableRow> rows = {{"Gen", "Possible", "Slots", "Percent", "Distinct", "New", "Repeats", "Missing"}};
  for (const ancestry::GenerationFigures& g : analysis.generations) {
    rows.push_back({std::to_string(g.generation), TextFigure(g.possible, exact), TextFigure(g.slots, exact),
                    PercentFigure(g.slots, g.possible), std::to_string(g.distinct), std::to_string(g.newcomers),
                    TextFigure(g.repeats, exact), TextFigure(g.missing, exact)});
  }
  const auto columns = static_cast<std::size_t>(layout.columns);
  // Builds one tail per row for a table whose figures are `figuresWidth` wide, counting two
  // columns of gap before the bar. Both layouts below use it, each with its own width.
  const auto bars = [&](std::size_t figuresWidth) {
    const int cells = layout.columns - static_cast<int>(figuresWidth + 2);
    // The empty first tail belongs to the heading row and keeps the tails in step with the rows.
    std::vector<std::string> tails = {""};
    for (const ancestry::GenerationFigures& g : analysis.generations) {
      // At least one cell, so a very narrow terminal never asks for a bar of zero or negative
      // width.
      tails.push_back(Bar(g, std::max(cells, 1), layout.colour));
    }
    return tails;
  };
  const std::size_t width = RowsWidth(rows);
  // In 80 columns, figures 68 wide just fit, since 68 + 2 + 10 is 80, and get bars of 10 cells.
  // Figures 69 wide send the bars to a second table, which repeats the generation numbers alone;
  // with that column 3 wide, the bars have 75 cells.
  if (width + 2 + kLeastBarCells <= columns) return AlignedRows(rows, bars(width));
  std::vector<TableRow> generations;
  for (const TableRow& row : rows) generations.push_back({row[0]});
  return FittedRows(rows, columns) + "\n" + AlignedRows(generations, bars(RowsWidth(generations)));
}

std::string TotalsText(const ancestry::AncestryAnalysis& a, const TextLayout& layout, bool exact) {
  std::string text;
  for (const std::string& sentence : TotalsSentences(a, exact)) {
    text += Wrapped(sentence, static_cast<std::size_t>(layout.columns));
  }
  return text;
}

// ---- report ------------------------------------------------------------

void AddReportLine(std::string& report, std::string_view cp437Line) {
  report += platform::Cp437ToShownUtf8(cp437Line);
  report += platform::kLineEnd;
}

std::string ReportOf(const CountedPerson& person) {
  const ancestry::AncestryAnalysis& a = person.analysis;
  std::string report;
  AddReportLine(report, ancestry::HeadingEchoText(person.cp437Name + " RIN: " + std::to_string(a.startRin)));
  // Without parents the report is the heading and one line; the closing lines are left out as
  // well.
  if (a.generations.empty()) {
    AddReportLine(report, ancestry::NoParentsLineText(a.startRin));
    return report;
  }
  ancestry::PowersOfTwo powers;
  for (const ancestry::GenerationFigures& g : a.generations) {
    // The start is generation 1 and has no list, so generation 2 is list 1.
    const int listNumber = g.generation - 1;
    const std::string digits = g.slots.Decimal();
    // The length is tested before Value64 is called, because some 19-digit numbers exceed a signed
    // 64-bit integer and no 18-digit one does. A full generation 60 holds 2^59 slots, 18 digits,
    // and goes as a number; a full generation 61 holds 2^60, 19 digits, and goes as its digits
    // with the percentage.
    AddReportLine(report, digits.size() <= kDigitsOf64Bits
                              ? ancestry::GenerationLineText(g.generation, static_cast<std::int64_t>(g.slots.Value64()),
                                                            listNumber, powers)
                              : ancestry::GenerationLineText(g.generation, digits, g.percent, listNumber, powers));
  }
  for (const std::string& line : ancestry::ClosingLinesText(a.deepestGeneration)) AddReportLine(report, line);
  return report;
}

}  // namespace

std::array<std::string, 2> TotalsSentences(const ancestry::AncestryAnalysis& a, bool exact) {
  // The start itself is not counted: with a deepest generation of 5, the completeness is given out
  // of 4. Both callers that print these sentences first turn away a start without parents.
  const int generationsAfterStart = a.deepestGeneration - 1;
  return {"Slots " + TextFigure(a.totalSlots, exact) + ", distinct ancestors " + std::to_string(a.distinctAncestors) +
              ", implex " + PercentFigure(a.implex) + ", deepest generation " + std::to_string(a.deepestGeneration) +
              ".",
          "Completeness " + Fixed(a.completeness10, 4) + " of " + std::to_string(kCompletenessGenerations) +
              " over generations 2-11, " + Fixed(a.completenessAll, 4) + " of " +
              std::to_string(generationsAfterStart) + " over all generations."};
}

std::string StartName(const CountedPerson& person) { return platform::Cp437ToShownUtf8(person.cp437Name); }

std::string AncestryHeading(const CountedPerson& person) {
  // When ids stand for RINs and the start has none, the name stands alone, without empty brackets.
  if (person.labels.ById()) {
    return "Ancestry of " + StartName(person) + (person.gedcomId.empty() ? "" : " (" + XrefText(person.gedcomId) + ")");
  }
  return "Ancestry of " + StartName(person) + " (RIN " + std::to_string(person.analysis.startRin) +
         (person.gedcomId.empty() ? "" : ", " + XrefText(person.gedcomId)) + ")";
}

std::string AncestorName(const CountedPerson& person, paf::Rin rin) {
  const auto found = person.ancestorNames.find(rin);
  return found == person.ancestorNames.end() ? std::string() : found->second;
}

std::array<double, kBarPartCount> BarFractions(const ancestry::GenerationFigures& figures) {
  return {figures.distinctShare, figures.repeatShare, figures.missingShare};
}

// Shares of 0.5, 0.3 and 0.2 in 12 cells come to 6, 3.6 and 2.4; rounded down they use 11 cells,
// and the last goes to the remainder of 0.6, which gives 6, 4 and 2.
std::array<int, kBarPartCount> BarCells(const ancestry::GenerationFigures& figures, int width) {
  const std::array<double, kBarPartCount> fractions = BarFractions(figures);
  // Dividing by the actual sum lets the parts fill the width even when the shares don't add up to
  // exactly 1.
  const double whole = std::accumulate(fractions.begin(), fractions.end(), 0.0);
  std::array<int, kBarPartCount> cells{};
  // Shares that are all zero give a bar without cells, and the division below never meets a zero.
  if (whole <= 0) return cells;
  std::array<double, kBarPartCount> remainders{};
  int used = 0;
  for (std::size_t i = 0; i < kBarPartCount; ++i) {
    const double share = fractions[i] / whole * width;
    cells[i] = std::min(static_cast<int>(std::floor(share)), width);
    remainders[i] = share - cells[i];
    used += cells[i];
  }
  while (used < width) {
    const auto largest = static_cast<std::size_t>(std::max_element(remainders.begin(), remainders.end()) -
                                                  remainders.begin());
    ++cells[largest];
    // Real remainders are never negative, so -1 puts this part behind the others and the next
    // spare cell goes elsewhere. Between equal remainders the earlier part wins, as max_element
    // returns the first.
    remainders[largest] = -1;
    ++used;
  }
  while (used > width) {  // only from rounding at the edge of a double
    const auto largest = static_cast<std::size_t>(std::max_element(cells.begin(), cells.end()) - cells.begin());
    --cells[largest];
    --used;
  }
  return cells;
}

std::string CountText(const std::vector<CountedPerson>& people, const CountLists& lists, const TextLayout& layout,
                      bool exact) {
  const auto columns = static_cast<std::size_t>(layout.columns);
  std::string text;
  for (const CountedPerson& person : people) {
    const ancestry::AncestryAnalysis& a = person.analysis;
    // A blank line between individuals, none before the first.
    if (!text.empty()) text += "\n";
    text += Wrapped(AncestryHeading(person), columns);
    if (a.generations.empty()) {
      text += Wrapped(kNoParentsSentence, columns);
    } else {
      text += Wrapped(kGenerationsSentence, columns) +
              "\n" + GenerationTable(a, layout, exact) + Legend(layout) + "\n" + TotalsText(a, layout, exact);
    }
    // The lists are added even when the start has no parents and so no table.
    text += PersonListsText(a, person.listed, lists, person.ancestorNames, person.labels, columns, exact);
  }
  return text;
}

std::string CountReport(const std::vector<CountedPerson>& people) {
  std::string report;
  for (const CountedPerson& person : people) report += ReportOf(person);
  return report;
}

}  // namespace kinreach::programs
