/*
 * Builds one complete HTML document as a string: a fixed head, an article for each person, then an
 * article for the compared pair when there is one. PersonPart sets the order of the sections, and
 * each body function turns the person's analysis and gathered lists into paragraphs and tables.
 * The lists must be gathered beforehand with what PageLists returns, since the page shows sections
 * that the user may not have asked for. Text is escaped where it becomes a cell, paragraph or
 * heading, and the finished pieces are then joined without a second escaping.
 */
#include "programs/count/count_page.h"

#include <algorithm>
#include <array>

#include "programs/common/markup_text.h"
#include "programs/count/count_chart.h"
#include "programs/count/count_figures.h"
#include "programs/count/kinship_text.h"
#include "programs/count/text_table.h"

namespace kinreach::programs {
namespace {

// The page loads nothing and runs nothing: the browser is told so, and
// holds it to it. Its style is its own, inline, as are the charts'.
constexpr std::string_view kHead =
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
    "<style>\n"
    "body { font-family: sans-serif; color: #202020; background: #ffffff; margin: 1.5em; max-width: 80em; }\n"
    "h1 { font-size: 1.5em; border-bottom: 2px solid #2e7d32; padding-bottom: 0.2em; }\n"
    "h2 { font-size: 1.2em; margin-top: 1.6em; }\n"
    "table { border-collapse: collapse; margin: 0.5em 0; }\n"
    "th, td { border: 1px solid #c0c0c0; padding: 0.15em 0.5em; text-align: left; vertical-align: top; }\n"
    "th { background: #eef3ee; }\n"
    "th.num, td.num { text-align: right; }\n"
    "td.num { white-space: nowrap; }\n"
    "div.table { overflow-x: auto; }\n"
    "td.num { font-variant-numeric: tabular-nums; }\n"
    "svg { max-width: 100%; height: auto; }\n"
    "ul.numbers { margin: 0; padding-left: 1.2em; }\n"
    "</style>\n";

// The coefficient's definition, after its value.
constexpr std::string_view kInbreedingNote =
    "F is Wright's coefficient of inbreeding, the kinship of the parents: the sum over their common ancestors A and "
    "each pair of lines through A, of n1 and n2 generations, of (1/2)^(n1+n2+1) \u00d7 (1 + F of A).";

// A cell of a table: its HTML, and whether it holds a figure, set right.
struct Cell {
  // Markup ready to be written: Table copies it unchanged, so whoever fills a cell without
  // TextCell or FigureCell must escape the text first.
  std::string html;
  bool figure = false;
};
using Row = std::vector<Cell>;

// Names come from the database and may hold characters such as & or <, which would otherwise be
// read as markup.
Cell TextCell(std::string_view text) { return {MarkupEscaped(text), false}; }
Cell FigureCell(std::string_view text) { return {MarkupEscaped(text), true}; }

std::string Figure(const ancestry::SlotCount& count, bool exact) { return CountFigure(count, FigureForm::Text, exact); }

std::string Paragraph(std::string_view text) { return "<p>" + MarkupEscaped(text) + "</p>\n"; }

// An individual by name and RIN, or by name and id where ids stand for the
// RINs.
std::string Named(const AncestorNames& names, const RinLabels& rins, paf::Rin rin) {
  // An individual whose name was not read is still identified by the label in brackets.
  const auto found = names.find(rin);
  return (found == names.end() ? std::string() : found->second) + " (" + rins.Named(rin) + ")";
}

// A table of `rows` under `headings`, each heading set as its column's
// figures are.
std::string Table(const std::vector<std::string_view>& headings, const std::vector<Row>& rows) {
  // A table wider than the page scrolls in its own box, not the page.
  std::string html = "<div class=\"table\"><table>\n<thead><tr>";
  for (std::size_t c = 0; c < headings.size(); ++c) {
    // The first row decides for the whole column, so a column must hold the same kind of cell in
    // every row. Without rows, the headings are all set left.
    const bool figures = !rows.empty() && c < rows.front().size() && rows.front()[c].figure;
    html += (figures ? "<th scope=\"col\" class=\"num\">" : "<th scope=\"col\">") + MarkupEscaped(headings[c]) +
            "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  for (const Row& row : rows) {
    html += "<tr>";
    // The cell's content goes in as it is; escaping it here would show the tags of the number
    // lists as text and escape names twice.
    for (const Cell& cell : row) html += (cell.figure ? "<td class=\"num\">" : "<td>") + cell.html + "</td>";
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table></div>\n";
}

// A section of person `index`'s part of the page, named `key` in its id.
std::string Section(std::size_t index, std::string_view key, std::string_view heading, const std::string& body) {
  // Ids count people from 1 and match the id of the article around them: the first person's line
  // ends are "person1-ends".
  return "<section id=\"person" + std::to_string(index + 1) + "-" + std::string(key) + "\">\n<h2>" +
         MarkupEscaped(heading) + "</h2>\n" + body + "</section>\n";
}

std::string GenerationsBody(const ancestry::AncestryAnalysis& a, bool exact) {
  // Returning here also leaves out the totals, which have nothing to sum up without a generation
  // above the start.
  if (a.generations.empty()) return Paragraph(kNoParentsSentence);
  std::vector<Row> rows;
  // "Percent" is measured against the possible slots, the last three columns against the offered
  // ones. If generation 3 fills 3 of its 4 slots, generation 4 has 8 possible and 6 offered; with
  // 5 of them filled, it shows 62.50%, and the one missing is 16.67% of those offered. The order
  // of the cells must match the headings below.
  for (const ancestry::GenerationFigures& g : a.generations) {
    rows.push_back({FigureCell(std::to_string(g.generation)), FigureCell(Figure(g.possible, exact)),
                    FigureCell(Figure(g.slots, exact)), FigureCell(PercentFigure(g.slots, g.possible)),
                    FigureCell(std::to_string(g.distinct)), FigureCell(std::to_string(g.newcomers)),
                    FigureCell(Figure(g.repeats, exact)), FigureCell(Figure(g.missing, exact)),
                    FigureCell(Figure(g.offered, exact)), FigureCell(PercentFigure(g.distinctShare)),
                    FigureCell(PercentFigure(g.repeatShare)), FigureCell(PercentFigure(g.missingShare))});
  }
  std::string html = Paragraph(kGenerationsSentence) +
                     Table({"Gen", "Possible", "Slots", "Percent", "Distinct", "New", "Repeats", "Missing", "Offered",
                            "Distinct of offered", "Repeats of offered", "Missing of offered"},
                           rows) +
                     Paragraph("Offered: the slots that the parents of the generation before could fill, twice its "
                               "slots; distinct, repeats and missing share them.");
  for (const std::string& sentence : TotalsSentences(a, exact)) html += Paragraph(sentence);
  return html;
}

std::string EndsBody(const CountedPerson& person, bool exact) {
  const PersonLists& lists = person.listed;
  std::vector<Row> rows;
  // One row for each line end, placed by its lowest number: the generation, the number itself and
  // the line in words are all derived from `lowest`, while the "Lines" column is the count that
  // Fills gives.
  for (const ancestry::LineEnd& end : lists.ends) {
    rows.push_back({FigureCell(std::to_string(end.lowest.Generation())), FigureCell(Figure(end.lowest.Value(), exact)),
                    TextCell(ancestry::UnknownParentsWord(end.unknown)), FigureCell(Figure(end.Fills(), exact)),
                    FigureCell(person.labels.Label(end.individual)), TextCell(AncestorName(person, end.individual)),
                    TextCell(ancestry::LineWords(end.lowest))});
  }
  std::string html =
      Paragraph(kEndsLead) +
      Table({"Gen", "No.", "Unknown", "Lines", person.labels.Heading(), "Name", "The line from the start"}, rows) +
      Paragraph(kEndsNumberNote) + Paragraph(kEndsLinesNote);
  // The list may have been cut to the length asked for; `endsInAll` is the full count, so the note
  // appears just when some ends are left out.
  if (lists.ends.size() < lists.endsInAll) {
    html += Paragraph(FirstOfAll(lists.ends.size(), lists.endsInAll));
  }
  return html;
}

// Gives markup and not plain text: each line is escaped by itself and then wrapped in its tags, so
// the result must go straight into a cell's html.
std::string NumbersList(const std::vector<ancestry::AhnentafelNumber>& numbers, bool exact) {
  std::string html = "<ul class=\"numbers\">";
  for (const ancestry::AhnentafelNumber& number : numbers) {
    const std::string line = "No. " + Figure(number.Value(), exact) + ": " + ancestry::LineWords(number);
    html += "<li>" + MarkupEscaped(line) + "</li>";
  }
  return html + "</ul>";
}

std::string RepeatedBody(const CountedPerson& person, bool exact) {
  const std::vector<ancestry::RepeatedAncestor>& repeated = person.analysis.repeated;
  // Ancestor i and number list i belong together, and taking the smaller size keeps the loop
  // inside both.
  const std::size_t shown = std::min(person.listed.repeatedNumbers.size(), repeated.size());
  // This is also reached when no number lists were gathered, so the sentence holds only if the
  // lists were asked for; PageLists sees to that by never leaving the length at zero.
  if (shown == 0) return Paragraph(kNoRepeatSentence);
  std::vector<Row> rows;
  for (std::size_t i = 0; i < shown; ++i) {
    const ancestry::RepeatedAncestor& r = repeated[i];
    std::string generations;
    // Joins the generations in which the ancestor stands, as "5, 6, 8".
    for (const int g : r.generations.All()) generations += (generations.empty() ? "" : ", ") + std::to_string(g);
    // The last cell is built by hand because NumbersList already returns markup, which TextCell
    // would escape.
    rows.push_back({FigureCell(person.labels.Label(r.rin)), TextCell(AncestorName(person, r.rin)),
                    FigureCell(Figure(r.slots, exact)), TextCell(generations),
                    {NumbersList(RepeatedNumbers(person.listed, i), exact), false}});
  }
  std::string html = Paragraph(kRepeatedLead) +
                     Table({person.labels.Heading(), "Name", "Slots", "Generations", "Lowest numbers"}, rows);
  // The total is the number of repeated ancestors in the analysis, not the number listed.
  if (shown < repeated.size()) {
    html += Paragraph(FirstOfAll(shown, repeated.size()));
  }
  return html;
}

std::string SidesBody(const CountedPerson& person, bool exact) {
  // Without gathered sides the body is empty, and the section keeps its heading alone.
  if (!person.listed.sides) return {};
  const auto& sides = *person.listed.sides;
  std::string html;
  // Grandparents are generation 3, so a shallower ancestry has no quarters to tabulate; the table
  // of totals below is written all the same.
  if (person.analysis.deepestGeneration < 3) {
    html += Paragraph(kNoQuarterSentence);
  } else {
    std::vector<std::string_view> headings = {"Gen"};
    // The sides before kFirstQuarter are left out of this table and appear in the totals alone.
    // The row loop below runs over the same range, which keeps cells and headings aligned.
    for (std::size_t s = kFirstQuarter; s < ancestry::kFamilySideCount; ++s) headings.push_back(kSideNames[s]);
    std::vector<Row> rows;
    for (int g = 3; g <= person.analysis.deepestGeneration; ++g) {
      Row row = {FigureCell(std::to_string(g))};
      for (std::size_t s = kFirstQuarter; s < ancestry::kFamilySideCount; ++s) {
        // `g` counts from the start, not from the head of the side.
        const ancestry::SideGeneration figures = ancestry::SideGenerationOf(sides[s], g);
        row.push_back(FigureCell(Figure(figures.slots, exact) + " / " + std::to_string(figures.distinct) + " / " +
                                 Figure(figures.missing, exact)));
      }
      rows.push_back(row);
    }
    html += Paragraph("Each grandparent's quarter by the start's generations, as slots / distinct / missing:") +
            Table(headings, rows);
  }
  std::vector<Row> totals;
  for (std::size_t s = 0; s < ancestry::kFamilySideCount; ++s) {
    const ancestry::SideAncestry& side = sides[s];
    // A head of 0 means that nobody is recorded there, so the analysis is not read. The dashes are
    // figure cells because the first row sets the alignment of the headings, and that row may be
    // this one.
    if (side.head == 0) {
      totals.push_back({TextCell(kSideNames[s]), TextCell("not recorded"), FigureCell("-"), FigureCell("-"),
                        FigureCell("-")});
      continue;
    }
    const ancestry::AncestryAnalysis& a = side.analysis;
    // The side's own analysis counts its head as generation 1, so its depth is shifted to the
    // start's count: for a grandparent, generation 3, whose own ancestry reaches generation 5, the
    // cell says 5 + 3 - 1 = 7.
    totals.push_back({TextCell(kSideNames[s]), TextCell(Named(person.ancestorNames, person.labels, side.head)),
                      FigureCell(Fixed(a.completenessAll, 4)), FigureCell(PercentFigure(a.implex)),
                      FigureCell(std::to_string(a.deepestGeneration + side.headGeneration - 1))});
  }
  return html + Table({"Side", "First individual", "Completeness", "Implex", "Deepest"}, totals) +
         Paragraph(kSidesCompletenessNote) + Paragraph("Deepest: the side's deepest generation, in the start's.");
}

// What two individuals share: each with its label, the relationship they
// make, and their nearest common ancestors with the generation of each
// above each, under `generationHeadings`: their steps and
// `generationOfStep0`.
std::string SharedBody(const SharedAncestry& shared, const AncestorNames& names, const RinLabels& rins,
                       const std::array<std::string, 2>& labels,
                       const std::array<std::string, 2>& generationHeadings, int generationOfStep0) {
  const std::vector<ancestry::CommonAncestor>& nearest = shared.common.nearest;
  // The two individuals are named first, whether or not they turn out to share an ancestor.
  std::string html = Table({"", "Individual"}, {{TextCell(labels[0]), TextCell(Named(names, rins, shared.first))},
                                                 {TextCell(labels[1]), TextCell(Named(names, rins, shared.second))}});
  // With no shared ancestor there is no relationship to name and no table to fill, so the body
  // ends here.
  if (nearest.empty()) return html + Paragraph("No ancestor recorded is shared.");
  // This paragraph is put together by hand because Paragraph would escape the strong tags; the
  // words themselves still need escaping.
  html += "<p>They are <strong>" + MarkupEscaped(shared.words) + "</strong>.</p>\n";
  std::vector<Row> rows;
  // The steps become generations by adding `generationOfStep0`: an ancestor 2 steps above the
  // first individual is generation 4 when that individual is a parent of the start (offset 2), and
  // generation 3 when it counts as its own generation 1 (offset 1).
  for (const ancestry::CommonAncestor& ancestor : nearest) {
    const auto found = names.find(ancestor.individual);
    rows.push_back({FigureCell(rins.Label(ancestor.individual)),
                    TextCell(found == names.end() ? std::string() : found->second),
                    FigureCell(std::to_string(ancestor.stepsFromFirst + generationOfStep0)),
                    FigureCell(std::to_string(ancestor.stepsFromSecond + generationOfStep0))});
  }
  return html + Paragraph("The nearest common ancestors:") +
         Table({rins.Heading(), "Name", generationHeadings[0], generationHeadings[1]}, rows) +
         Paragraph(CommonInAll(shared.common.all));
}

std::string RelationBody(const CountedPerson& person) {
  const std::optional<SharedAncestry>& parents = person.listed.parents;
  // A comparison needs both parents. With none recorded the analysis has no generations, and that
  // tells this case from the one with a single parent.
  if (!parents) {
    return Paragraph(person.analysis.generations.empty() ? "No parent is recorded." : "Only one parent is recorded.");
  }
  // The parents are generation 2, so an ancestor s steps above one is
  // generation s + 2 of the start.
  return SharedBody(*parents, person.ancestorNames, person.labels, {"Father", "Mother"}, {"Gen father", "Gen mother"},
                    2);
}

std::string InbreedingBody(const CountedPerson& person, bool exact) {
  return "<p>F = <strong>" + MarkupEscaped(CoefficientText(person.listed.inbreeding, exact)) + "</strong></p>\n" +
         Paragraph(kInbreedingNote);
}

std::string PersonPart(const std::vector<CountedPerson>& people, std::size_t index, bool exact) {
  const CountedPerson& person = people[index];
  const ancestry::AncestryAnalysis& a = person.analysis;
  std::string html = "<article id=\"person" + std::to_string(index + 1) + "\">\n<h1>" +
                     MarkupEscaped(AncestryHeading(person)) + "</h1>\n";
  // Every section is written for every person, and a body with nothing to list says so or stays
  // empty, so the ids within an article are the same from person to person.
  html += Section(index, "generations", "Generations", GenerationsBody(a, exact));
  // The chart gets the whole list and the index, not the person alone, and its element is inserted
  // unescaped as finished markup.
  html += Section(index, "chart", "Chart", CountChartElement(people, index, exact));
  html += Section(index, "ends", "Where the lines end", EndsBody(person, exact));
  html += Section(index, "repeated", "Ancestors met most often", RepeatedBody(person, exact));
  html += Section(index, "sides", "Each side of the family", SidesBody(person, exact));
  html += Section(index, "relation", "How the parents are related", RelationBody(person));
  html += Section(index, "inbreeding", "Inbreeding coefficient", InbreedingBody(person, exact));
  return html + "</article>\n";
}

}  // namespace

// Widens what was asked for to what the page shows, and keeps the lengths the user chose. The
// result has to be used when the lists are gathered, before CountPage runs.
CountLists PageLists(const CountLists& asked) {
  CountLists lists = asked;
  // Zero means that the list was not asked for; another number is the user's own and stands.
  if (lists.repeated == 0) lists.repeated = kPageListLength;
  // This must come before the next line, which sets `ends` to true: afterwards, an unasked list
  // could not be told from an asked one, and the default length would never be applied.
  if (!lists.ends) lists.endsShown = kPageListLength;
  lists.ends = lists.relation = lists.sides = true;
  return lists;
}

std::string CountPage(const std::vector<CountedPerson>& people, const std::optional<ComparedPair>& pair, bool exact) {
  // The title is the first person's heading, escaped like other text, or the program's name when
  // there are no people.
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n" + std::string(kHead) + "<title>" +
                     MarkupEscaped(people.empty() ? std::string("kinreach-count") : AncestryHeading(people.front())) +
                     "</title>\n</head>\n<body>\n";
  for (std::size_t i = 0; i < people.size(); ++i) html += PersonPart(people, i, exact);
  if (pair) {
    // Each individual is its own generation 1.
    const SharedAncestry& shared = pair->shared;
    // The labels go into the column headings, so each column says whose generations it counts.
    const std::string first = pair->labels.Label(shared.first), second = pair->labels.Label(shared.second);
    // The kinship coefficient stands outside SharedBody, so it is written even when the two share
    // no recorded ancestor.
    html += "<article id=\"common\">\n<h1>How the two are related</h1>\n" +
            SharedBody(shared, pair->names, pair->labels, {"First", "Second"}, {"Gen " + first, "Gen " + second}, 1) +
            "<p>Kinship coefficient <strong>" + MarkupEscaped(CoefficientText(shared.kinship, exact)) +
            "</strong>.</p>\n</article>\n";
  }
  return html + "</body>\n</html>\n";
}

}  // namespace kinreach::programs
