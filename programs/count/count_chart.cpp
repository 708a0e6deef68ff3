/*
 * Builds the SVG charts as text, from top to bottom. TextsOf first formats the figures of all
 * individuals, EdgesOf measures them to place the columns, and Chart then draws one individual
 * from a given top. ChartHeight works out separately the room that Chart takes, so a change to the
 * layout of one needs the same change in the other. Both public functions measure all the people,
 * so that a chart drawn alone has the same columns as in the full drawing.
 */
#include "programs/count/count_chart.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/cp437.h"
#include "programs/common/database_argument.h"
#include "programs/common/markup_text.h"
#include "programs/count/count_figures.h"
#include "programs/count/rin_labels.h"
#include "programs/count/text_table.h"

namespace kinreach::programs {
namespace {

constexpr double kLeastWidth = 900;  // room for the title and subtitle
constexpr double kBarLeft = 70;      // room for "Gen 100"
constexpr double kBarWidth = 500;    // the whole of what a generation is offered
constexpr double kFigureCharacter = 7;  // the widest digit of the figures' 11px font
constexpr double kFigureGap = 16;       // before each column of figures
constexpr double kRightMargin = 12;
constexpr double kRowPitch = 18;
constexpr double kBarHeight = 14;
constexpr double kTitleHeight = 56;
constexpr double kAxisHeight = 22;
constexpr double kLegendHeight = 44;
constexpr double kChartGap = 24;
constexpr int kAxisSteps = 4;  // 0, 25, 50, 75, 100 percent

// Indexed by bar part together with kPartColours, kBarPartNames and the result of BarFractions, so
// all four must keep the same order.
constexpr std::array<std::string_view, kBarPartCount> kPartClasses = {"distinct", "repeats", "missing"};
constexpr std::array<std::string_view, kBarPartCount> kPartColours = {"#2e7d32", "#f9a825", "#c62828"};

std::string Number(double value) {
  // The trimming counts on the decimals being there: 70 goes from 70.000 to 70. and then to 70,
  // and 132.5 from 132.500 to 132.5. Without a point, the zeros of 100 itself would be erased.
  std::string text = Fixed(value, 3);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Escapes the text itself, so callers pass it raw; the anchor and the class name are written as
// they are.
std::string Text(double x, double y, std::string_view anchor, std::string_view className, std::string_view text) {
  return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + std::string(anchor) +
         "\" class=\"" + std::string(className) + "\">" + MarkupEscaped(text) + "</text>\n";
}

std::string Rect(double x, double y, double width, double height, std::string_view className) {
  return "<rect class=\"" + std::string(className) + "\" x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" +
         Number(width) + "\" height=\"" + Number(height) + "\"/>\n";
}

double ChartHeight(const CountedPerson& person) {
  // An individual without generations still takes one row, for the message that Chart writes
  // there. Five generations take 56 + 22 + 5 * 18 + 44 = 212, none takes 140.
  const std::size_t rows = person.analysis.generations.empty() ? 1 : person.analysis.generations.size();
  return kTitleHeight + kAxisHeight + static_cast<double>(rows) * kRowPitch + kLegendHeight;
}

std::string Axis(double top, double bottom) {
  std::string svg;
  for (int step = 0; step <= kAxisSteps; ++step) {
    // kBarWidth is a double, so this division keeps its fraction, while the label's is of integers
    // and exact as long as kAxisSteps divides 100. Step 1 is at 70 + 500 / 4 = 195 and reads 25%.
    const double x = kBarLeft + kBarWidth * step / kAxisSteps;
    svg += "<line class=\"grid\" x1=\"" + Number(x) + "\" y1=\"" + Number(top - 4) + "\" x2=\"" + Number(x) +
           "\" y2=\"" + Number(bottom) + "\"/>\n";
    svg += Text(x, top - 8, "middle", "axis", std::to_string(100 * step / kAxisSteps) + "%");
  }
  return svg;
}

// The columns of figures printed beside the bars, so that a print keeps
// them: their headings, and each generation's figures in that order.
constexpr std::size_t kFigureColumns = 6;
// In the order of FiguresOf, as a heading and its figures meet only by their index.
constexpr std::array<std::string_view, kFigureColumns> kFigureHeadings = {"Slots",   "of possible", "Distinct",
                                                                          "Repeats", "Missing",     "Offered"};

std::string Figure(const ancestry::SlotCount& count, bool exact) {
  return CountFigure(count, FigureForm::Text, exact);
}

using GenerationTexts = std::array<std::string, kFigureColumns>;

// GenerationBar's tooltip also picks these by position, such as 1 for the percentage and 5 for the
// offered, so a reordering has to be carried over there.
GenerationTexts FiguresOf(const ancestry::GenerationFigures& g, bool exact) {
  return {Figure(g.slots, exact),   PercentFigure(g.slots, g.possible), std::to_string(g.distinct),
          Figure(g.repeats, exact), Figure(g.missing, exact),           Figure(g.offered, exact)};
}

// The figures of every generation of each individual, written once for
// the widths of the columns and the bars.
using ChartTexts = std::vector<std::vector<GenerationTexts>>;

ChartTexts TextsOf(const std::vector<CountedPerson>& people, bool exact) {
  ChartTexts texts(people.size());
  for (std::size_t i = 0; i < people.size(); ++i) {
    // An individual without generations keeps an empty list, so that texts and people share their
    // indexes.
    for (const ancestry::GenerationFigures& g : people[i].analysis.generations) texts[i].push_back(FiguresOf(g, exact));
  }
  return texts;
}

// Where each column of figures ends, its text set against that edge: wide
// enough for its heading and for its widest figure in every chart.
using FigureEdges = std::array<double, kFigureColumns>;

FigureEdges EdgesOf(const ChartTexts& texts) {
  std::array<std::size_t, kFigureColumns> longest{};
  // Starting from the headings keeps a column wide enough when its figures are short or there are
  // none.
  for (std::size_t c = 0; c < kFigureColumns; ++c) longest[c] = kFigureHeadings[c].size();
  for (const std::vector<GenerationTexts>& person : texts) {
    for (const GenerationTexts& figures : person) {
      for (std::size_t c = 0; c < kFigureColumns; ++c) longest[c] = std::max(longest[c], Columns(figures[c]));
    }
  }
  FigureEdges edges{};
  double x = kBarLeft + kBarWidth;
  for (std::size_t c = 0; c < kFigureColumns; ++c) {
    // Each edge builds on the one before, the first on the bars' right end at 570. If nothing is
    // wider than the headings, Slots ends at 570 + 16 + 5 * 7 = 621 and the next column at 621 +
    // 16 + 11 * 7 = 714.
    x += kFigureGap + kFigureCharacter * static_cast<double>(longest[c]);
    edges[c] = x;
  }
  return edges;
}

double ChartWidth(const FigureEdges& edges) { return std::max(kLeastWidth, edges.back() + kRightMargin); }

// `figures` are FiguresOf(g).
std::string GenerationBar(const ancestry::GenerationFigures& g, const GenerationTexts& figures, std::size_t chart,
                          double y, const FigureEdges& edges, bool exact) {
  // The id takes the individual's place among all the people, so charts set one by one in the same
  // page do not share ids: the third generation of the second chart is chart2-generation3.
  const std::string id = "chart" + std::to_string(chart + 1) + "-generation" + std::to_string(g.generation);
  std::string svg = "<g id=\"" + id + "\" class=\"generation\">\n<title>Generation " + std::to_string(g.generation) +
                    ": " + figures[0] + " slots of " + Figure(g.possible, exact) + " (" + figures[1] + "); of " +
                    figures[5] + " offered, " + figures[2] + " distinct, " + figures[3] + " repeats, " + figures[4] +
                    " missing; " + Figure(g.emptyEarlier, exact) + " empty since an earlier generation</title>\n";
  // The baseline is 3 above the bar's lower edge, the same as for the figures below, so that a row
  // reads as one line.
  svg += Text(kBarLeft - 8, y + kBarHeight - 3, "end", "label", "Gen " + std::to_string(g.generation));
  const std::array<double, kBarPartCount> fractions = BarFractions(g);
  double x = kBarLeft;
  for (std::size_t part = 0; part < kBarPartCount; ++part) {
    const double width = fractions[part] * kBarWidth;
    svg += Rect(x, y, width, kBarHeight, kPartClasses[part]);
    // The next part begins where this one ends. Fractions of 0.5 and 0.25 give bars from 70 to 320
    // and from 320 to 445.
    x += width;
  }
  for (std::size_t c = 0; c < kFigureColumns; ++c) {
    svg += Text(edges[c], y + kBarHeight - 3, "end", "figures", figures[c]);
  }
  return svg + "</g>\n";
}

std::string FigureHeadings(double y, const FigureEdges& edges) {
  std::string svg;
  for (std::size_t c = 0; c < kFigureColumns; ++c) svg += Text(edges[c], y, "end", "axis", kFigureHeadings[c]);
  return svg;
}

std::string Legend(double y) {
  std::string svg;
  double x = kBarLeft;
  for (std::size_t part = 0; part < kBarPartCount; ++part) {
    svg += Rect(x, y, 12, 12, kPartClasses[part]);
    svg += Text(x + 16, y + 10, "start", "legend", kBarPartNames[part]);
    // A fixed step, not measured from the names: the entries start at 70, 180 and 290, and a
    // longer name needs a wider step.
    x += 110;
  }
  return svg;
}

std::string Chart(const CountedPerson& person, const std::vector<GenerationTexts>& texts, std::size_t index, double top,
                  const FigureEdges& edges, bool exact) {
  const ancestry::AncestryAnalysis& a = person.analysis;
  // The middle of the whole drawing with its columns of figures, not of the bars.
  const double middle = ChartWidth(edges) / 2;
  // An empty label drops the brackets after the name as well.
  const std::string label = NamedBy(person.labels.ById(), a.startRin, person.gedcomId);
  std::string svg = Text(middle, top + 22, "middle", "title",
                         "Ancestry of " + platform::Cp437ToShownUtf8(person.cp437Name) +
                             (label.empty() ? "" : " (" + label + ")"));
  svg += Text(middle, top + 40, "middle", "subtitle",
              "Generation 1 is the individual itself. Each bar of generation g is the slots its parents' generation could "
              "fill, twice the slots of g-1.");
  const double barsTop = top + kTitleHeight + kAxisHeight;
  // Returns before the axis, the headings and the legend, which would have no bars to explain;
  // ChartHeight still counts the room for them.
  if (a.generations.empty()) {
    svg += Text(middle, barsTop + kBarHeight - 3, "middle", "label", "No parents are recorded.");
    return svg;
  }
  const double barsBottom = barsTop + static_cast<double>(a.generations.size()) * kRowPitch;
  // The headings share the baseline of the axis percentages, which Axis also sets 8 above the
  // bars.
  svg += Axis(barsTop, barsBottom) + FigureHeadings(barsTop - 8, edges);
  for (std::size_t i = 0; i < a.generations.size(); ++i) {
    svg += GenerationBar(a.generations[i], texts[i], index, barsTop + static_cast<double>(i) * kRowPitch, edges, exact);
  }
  // The legend's squares end 14 + 12 = 26 below the bars, within the 44 of kLegendHeight.
  return svg + Legend(barsBottom + 14);
}

// The svg element of `width` by `height` with its style, its white ground
// and `body`.
std::string SvgElement(double width, double height, const std::string& body) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Number(width) +
                    "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
                    "\">\n";
  svg += "<style type=\"text/css\">\ntext { font-family: sans-serif; fill: #202020; }\n"
         ".title { font-size: 16px; font-weight: bold; }\n.subtitle, .axis, .legend { font-size: 12px; }\n"
         ".label, .figures { font-size: 11px; }\n.grid { stroke: #909090; stroke-width: 0.5; }\n";
  for (std::size_t part = 0; part < kBarPartCount; ++part) {
    svg += "." + std::string(kPartClasses[part]) + " { fill: " + std::string(kPartColours[part]) + "; }\n";
  }
  // SVG paints in document order, so the white ground has to come before the body or it would
  // cover the charts.
  svg += "</style>\n<rect x=\"0\" y=\"0\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
         "\" fill=\"#ffffff\"/>\n";
  return svg + body + "</svg>\n";
}

}  // namespace

std::string CountChartSvg(const std::vector<CountedPerson>& people, bool exact) {
  const ChartTexts texts = TextsOf(people, exact);
  const FigureEdges edges = EdgesOf(texts);
  double height = 0;
  std::string body;
  for (std::size_t i = 0; i < people.size(); ++i) {
    // The gap goes between charts, not before the first. After a chart of 212 the second starts at
    // 236; if that one has no generations, the drawing is 236 + 140 = 376 high.
    if (i > 0) height += kChartGap;
    body += Chart(people[i], texts[i], i, height, edges, exact);
    height += ChartHeight(people[i]);
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + SvgElement(ChartWidth(edges), height, body);
}

// The index must be within people, as it is used unchecked. The chart is drawn from a top of 0,
// and its svg element is as high as this one chart.
std::string CountChartElement(const std::vector<CountedPerson>& people, std::size_t index, bool exact) {
  const ChartTexts texts = TextsOf(people, exact);
  const FigureEdges edges = EdgesOf(texts);
  return SvgElement(ChartWidth(edges), ChartHeight(people[index]), Chart(people[index], texts[index], index, 0, edges, exact));
}

}  // namespace kinreach::programs
