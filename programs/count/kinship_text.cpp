/*
 * Turns finished lists into wrapped text; apart from table layout it computes little.
 * PersonListsText joins four sections, each of which gives an empty string when its list was not
 * asked for, and SharedAncestryText does the same work for a pair. Both bundle names and labels
 * into a Naming that the helpers share. Tables are built as rows of cells with a parallel vector
 * of tails, the free text after the last column, so every row pushed needs its tail.
 */
#include "programs/count/kinship_text.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "programs/count/count_figures.h"
#include "programs/count/text_table.h"

namespace kinreach::programs {
namespace {

constexpr int kDoubleDigits = 53;  // a double holds a fraction of this many binary digits exactly
constexpr std::size_t kNumberLineIndent = 8;  // a repeated ancestor's number's line, wrapped

std::string Figure(const ancestry::SlotCount& count, bool exact) { return CountFigure(count, FigureForm::Text, exact); }

// The individuals the lists show: their names, and how each is labelled
// where its RIN would stand.
struct Naming {
  // References, not copies: a Naming must not outlive the names and labels it was made from. Here
  // it lasts for one call of a public function.
  const AncestorNames& names;
  const RinLabels& labels;
};

std::string NameOf(const Naming& names, paf::Rin rin) {
  // Looked up with find, so an individual without a name gives an empty string and the line is
  // still written.
  const auto found = names.names.find(rin);
  return found == names.names.end() ? std::string() : found->second;
}

// The relationship of two individuals after `lead`, then each on a line of
// its own with its label: "  Father  Thornby, Daniel Mark (RIN 3)", or
// "(@P3@)" where ids stand for the RINs.
std::string PairText(const std::string& lead, const SharedAncestry& shared, const std::string& firstLabel,
                     const std::string& secondLabel, const Naming& names, std::size_t columns) {
  // The two lines are laid out as separate tables, so nothing aligns them with each other; the
  // labels are padded to one width first. "First" gets one space to match "Second".
  const std::size_t width = std::max(Columns(firstLabel), Columns(secondLabel));
  const auto line = [&](const std::string& label, paf::Rin rin) {
    return AlignedRows({{"", label + std::string(width - Columns(label), ' ')}},
                       {NameOf(names, rin) + " (" + names.labels.Named(rin) + ")"}, columns);
  };
  // Decided by the ancestors and not by the words, which are empty in the same case.
  const std::string words =
      shared.common.nearest.empty() ? "no ancestor recorded is shared" : "they are " + shared.words;
  return Wrapped(lead + words + ".", columns) + line(firstLabel, shared.first) + line(secondLabel, shared.second);
}

std::string GenerationList(const std::vector<int>& generations) {
  std::string text;
  // Generations 3 and 5 give "3,5"; an empty list gives an empty cell.
  for (const int g : generations) text += (text.empty() ? "" : ",") + std::to_string(g);
  return text;
}


// The table is laid out whole, so that its columns align over all rows, and is then cut back into
// lines to put each ancestor's numbers under its own row.
std::string RepeatedText(const ancestry::AncestryAnalysis& analysis, const PersonLists& lists, const CountLists& asked,
                         const Naming& names, std::size_t columns, bool exact) {
  if (asked.repeated == 0) return {};
  // The same limit as in MakePersonLists, so each row shown finds its numbers at the same index.
  const std::size_t shown = std::min(asked.repeated, analysis.repeated.size());
  if (shown == 0) return "\n" + std::string(kNoRepeatSentence) + "\n";
  // Each ancestor's row, then a line for each of its lowest numbers.
  std::string text = "\n" + Wrapped(kRepeatedLead, columns);
  std::vector<TableRow> rows = {{std::string(names.labels.Heading()), "Slots", "Generations"}};
  std::vector<std::string> tails = {"Name"};
  for (std::size_t i = 0; i < shown; ++i) {
    const ancestry::RepeatedAncestor& r = analysis.repeated[i];
    rows.push_back({names.labels.Label(r.rin), Figure(r.slots, exact), GenerationList(r.generations.All())});
    tails.push_back(NameOf(names, r.rin));
  }
  const std::string table = AlignedRows(rows, tails, columns);
  // `from` is where the current row begins in the laid-out table. The cut counts on one newline
  // per row: a row spread over two lines would put the numbers under the wrong ancestor.
  std::size_t from = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::size_t end = table.find('\n', from) + 1;
    text += table.substr(from, end - from);
    from = end;
    // Row 0 is the heading, so row 1 belongs to the ancestor at index 0, hence `row - 1` below.
    if (row == 0) continue;
    for (const ancestry::AhnentafelNumber& number : RepeatedNumbers(lists, row - 1)) {
      text += Wrapped("    No. " + Figure(number.Value(), exact) + ": " + ancestry::LineWords(number), columns,
                      kNumberLineIndent);
    }
  }
  return text;
}

std::string EndsText(const PersonLists& lists, const CountLists& asked, const Naming& names,
                     std::size_t columns, bool exact) {
  if (!asked.ends) return {};
  std::vector<TableRow> rows = {{"Gen", "No.", "Unknown", "Lines", std::string(names.labels.Heading())}};
  std::vector<std::string> tails = {"Name: the line from the start"};
  // The list was already cut to the length asked for in MakePersonLists, so all of it is written
  // here.
  for (const ancestry::LineEnd& end : lists.ends) {
    // Generation and number both come from the lowest Ahnentafel number: 5, the father's mother (2
    // * 2 + 1), is in generation 3.
    rows.push_back({std::to_string(end.lowest.Generation()), Figure(end.lowest.Value(), exact),
                    std::string(ancestry::UnknownParentsWord(end.unknown)), Figure(end.Fills(), exact),
                    names.labels.Label(end.individual)});
    tails.push_back(NameOf(names, end.individual) + ": " + ancestry::LineWords(end.lowest));
  }
  std::string text =
      "\n" + Wrapped(kEndsLead, columns) +
      AlignedRows(rows, tails, columns) +
      Wrapped(kEndsNumberNote, columns) + Wrapped(kEndsLinesNote, columns);
  // True only when the list was cut: with 10 kept of 18 it adds "The first 10 of 18."
  if (lists.ends.size() < lists.endsInAll) {
    text += FirstOfAll(lists.ends.size(), lists.endsInAll) + "\n";
  }
  return text;
}

// The nearest common ancestors with the generation of each on each side:
// the steps from each individual and `generationOfStep0`.
std::string NearestTable(const ancestry::CommonAncestry& common, const std::string& firstHeading,
                         const std::string& secondHeading, int generationOfStep0, const Naming& names,
                         std::size_t columns) {
  // `generationOfStep0` is the generation of the two individuals themselves. With 2, for parents,
  // an ancestor two steps above the father is in generation 4; with 1, for a pair, the same steps
  // give 3.
  std::vector<TableRow> rows = {{std::string(names.labels.Heading()), firstHeading, secondHeading}};
  std::vector<std::string> tails = {"Name"};
  for (const ancestry::CommonAncestor& ancestor : common.nearest) {
    rows.push_back({names.labels.Label(ancestor.individual),
                    std::to_string(ancestor.stepsFromFirst + generationOfStep0),
                    std::to_string(ancestor.stepsFromSecond + generationOfStep0)});
    tails.push_back(NameOf(names, ancestor.individual));
  }
  // The rows hold just the nearest ancestors, while `common.all` also counts those above them, so
  // the two numbers can differ.
  return AlignedRows(rows, tails, columns) + Wrapped(CommonInAll(common.all), columns);
}

std::string RelationText(const ancestry::AncestryAnalysis& analysis, const PersonLists& lists, const CountLists& asked,
                         const Naming& names, std::size_t columns, bool exact) {
  if (!asked.relation) return {};
  const std::string lead = "How the parents are related: ";
  // Made ahead because each way out of the function below ends with it.
  const std::string inbreeding =
      Wrapped("Inbreeding coefficient F = " + CoefficientText(lists.inbreeding, exact) + ".", columns);
  // Unset when at least one parent is missing; the analysis then tells the two cases apart, as
  // having no generations means no parent at all.
  if (!lists.parents) {
    return "\n" +
           Wrapped(lead + (analysis.generations.empty() ? "no parent is recorded." : "only one parent is recorded."),
                   columns) +
           inbreeding;
  }
  const SharedAncestry& parents = *lists.parents;
  const std::string text = "\n" + PairText(lead, parents, "Father", "Mother", names, columns);
  if (parents.common.nearest.empty()) return text + inbreeding;
  // The parents are generation 2, so an ancestor s steps above one is
  // generation s + 2 of the start.
  return text + Wrapped("Nearest common ancestors, by generation through the father and the mother:", columns) +
         NearestTable(parents.common, "Gen father", "Gen mother", 2, names, columns) + inbreeding;
}

// `generation` is counted from the start, not from the side's first individual. A cell reads like
// "2/2/0".
std::string SideCell(const ancestry::SideAncestry& side, int generation, bool exact) {
  const ancestry::SideGeneration g = ancestry::SideGenerationOf(side, generation);
  return Figure(g.slots, exact) + "/" + std::to_string(g.distinct) + "/" + Figure(g.missing, exact);
}

std::string SidesText(const ancestry::AncestryAnalysis& analysis, const PersonLists& lists, const CountLists& asked,
                      const Naming& names, std::size_t columns, bool exact) {
  // The second test guards the dereference below, should the lists have been made without the
  // sides.
  if (!asked.sides || !lists.sides) return {};
  const auto& sides = *lists.sides;
  std::string text =
      "\n" + Wrapped("Each side of the family by the start's generations, as slots/distinct/missing:", columns);
  std::vector<TableRow> rows = {{"Gen"}};
  // Only the four quarters get columns here; the two parents' sides appear in the totals further
  // down.
  for (std::size_t s = kFirstQuarter; s < ancestry::kFamilySideCount; ++s) rows[0].emplace_back(kSideNames[s]);
  // Grandparents are generation 3, so the quarters have nothing to show before it. An ancestry
  // that ends at generation 2 leaves the heading alone in `rows`, and the sentence replaces the
  // table.
  for (int g = 3; g <= analysis.deepestGeneration; ++g) {
    TableRow row = {std::to_string(g)};
    for (std::size_t s = kFirstQuarter; s < ancestry::kFamilySideCount; ++s) {
      row.push_back(SideCell(sides[s], g, exact));
    }
    rows.push_back(row);
  }
  text += rows.size() > 1
              ? FittedRows(rows, columns)
              : Wrapped(kNoQuarterSentence, columns);
  // The figures of each side over the generations above its first
  // individual, the deepest in the start's numbering.
  std::vector<TableRow> totals = {{std::string(names.labels.Heading()), "Completeness", "Implex", "Deepest"}};
  std::vector<std::string> tails = {"Side"};
  for (std::size_t s = 0; s < ancestry::kFamilySideCount; ++s) {
    const ancestry::SideAncestry& side = sides[s];
    // A side without a first individual still gets a row, so the totals list every side in the
    // order of kSideNames.
    if (side.head == 0) {
      totals.push_back({"-", "-", "-", "-"});
      tails.push_back(std::string(kSideNames[s]) + ": not recorded");
      continue;
    }
    const ancestry::AncestryAnalysis& a = side.analysis;
    // The side's first individual is generation 1 in its own analysis and `headGeneration` in the
    // start's, so the two overlap by one: a grandparent at 3 whose analysis reaches 4 gives 4 + 3
    // - 1 = 6.
    totals.push_back({names.labels.Label(side.head), Fixed(a.completenessAll, 4), PercentFigure(a.implex),
                      std::to_string(a.deepestGeneration + side.headGeneration - 1)});
    tails.push_back(std::string(kSideNames[s]) + ": " + NameOf(names, side.head));
  }
  return text + "\n" + AlignedRows(totals, tails, columns) + Wrapped(kSidesCompletenessNote, columns);
}

}  // namespace

std::string FirstOfAll(std::size_t shown, std::size_t all) {
  return "The first " + std::to_string(shown) + " of " + std::to_string(all) + ".";
}

std::string CommonInAll(std::int64_t all) {
  // Only 1 takes the singular; 0 gives "0 common ancestors".
  return std::to_string(all) + (all == 1 ? " common ancestor" : " common ancestors") +
         " in all, the nearest and those above them.";
}

std::string CoefficientText(const ancestry::DyadicFraction& coefficient, bool exact) {
  // Zero has no fraction or decimal worth setting side by side, so it is written alone.
  if (coefficient.IsZero()) return "0";
  char decimal[64];
  std::snprintf(decimal, sizeof decimal, "%.6g", coefficient.ToDouble());
  const std::string fraction = FractionFigure(coefficient, FigureForm::Text, exact);
  // The decimal is the fraction only when six digits hold it.
  char whole[64];
  // Seventeen digits tell any two doubles apart, so equal strings mean that six digits lost
  // nothing: 5/32 is 0.15625 in both, while 1/1024 needs the seven digits 9765625 and gets the
  // approximate sign. The exponent test covers a fraction the double itself had to round: 1/2 +
  // 1/2^60 prints as 0.5 both ways yet is not equal to it.
  std::snprintf(whole, sizeof whole, "%.17g", coefficient.ToDouble());
  const bool same = std::string_view(decimal) == whole && coefficient.DenominatorExponent() < kDoubleDigits;
  return fraction + (same ? " = " : " \u2248 ") + decimal;
}

// `lists` must come from the same `analysis` and `asked`, since the sections match them by index
// and by flag. Each section brings its own leading blank line, so plain joining is enough.
std::string PersonListsText(const ancestry::AncestryAnalysis& analysis, const PersonLists& lists,
                            const CountLists& asked, const AncestorNames& ancestorNames, const RinLabels& labels,
                            std::size_t columns, bool exact) {
  const Naming names{ancestorNames, labels};
  return RepeatedText(analysis, lists, asked, names, columns, exact) + EndsText(lists, asked, names, columns, exact) +
         RelationText(analysis, lists, asked, names, columns, exact) +
         SidesText(analysis, lists, asked, names, columns, exact);
}

std::string SharedAncestryText(const SharedAncestry& shared, const AncestorNames& ancestorNames,
                               const RinLabels& labels, std::size_t columns, bool exact) {
  const Naming names{ancestorNames, labels};
  const std::string first = labels.Label(shared.first), second = labels.Label(shared.second);
  const std::string text = "\n" + PairText("How the two are related: ", shared, "First", "Second", names, columns);
  const std::string kinship = Wrapped("Kinship coefficient " + CoefficientText(shared.kinship, exact) + ".", columns);
  // With nothing shared there is no table, and the coefficient follows the two names directly.
  if (shared.common.nearest.empty()) return text + kinship;
  // Each individual is its own generation 1.
  return text +
         Wrapped("Nearest common ancestors, by generation above each (" + labels.Named(shared.first) + " and " +
                     labels.Named(shared.second) + " are 1):",
                 columns) +
         NearestTable(shared.common, "Gen " + first, "Gen " + second, 1, names, columns) + kinship;
}

}  // namespace kinreach::programs
