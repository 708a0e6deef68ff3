// The ways kinreach-count writes its analyses for a reader: an aligned
// table with bars for a terminal, and the interactive program's report
// file byte for byte (programs/count/count_data.h writes them for other
// programs). Each takes the analyses of every starting individual of the
// command line, in their order.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ancestry/ancestry_analysis.h"
#include "paf/individual_file.h"
#include "platform/output_terminal.h"
#include "programs/count/kinship_lists.h"
#include "programs/count/rin_labels.h"

namespace kinreach::programs {

// One starting individual with its analysis and the names the output needs.
struct CountedPerson {
  ancestry::AncestryAnalysis analysis;
  std::string cp437Name;  // "Surname, Given1 Given2 Given3" as the database holds it
  std::string gedcomId;   // the xref id without @ signs, "" when there is none
  // UTF-8 names of the ancestors the lists show, by RIN.
  std::map<paf::Rin, std::string> ancestorNames;
  RinLabels labels;    // how the start and the ancestors are labelled where their RINs would stand
  PersonLists listed;  // the lists asked for beside the figures
};

// The start's name in UTF-8, and the name of an ancestor the lists show
// ("" when it was not read).
std::string StartName(const CountedPerson& person);
std::string AncestorName(const CountedPerson& person, paf::Rin rin);
// "Ancestry of Thornby, Elin Renée (RIN 1)", with the GEDCOM id after the
// RIN when there is one, or the id alone where ids stand for the RINs.
std::string AncestryHeading(const CountedPerson& person);

// The three parts of a generation's bar, which together make the slots its
// parents' generation could fill (GenerationFigures::offered): distinct,
// repeats, missing.
enum class BarPart { Distinct, Repeats, Missing };
inline constexpr std::size_t kBarPartCount = 3;
// Their names in the legends of the table and the chart, in BarPart order.
inline constexpr std::array<std::string_view, kBarPartCount> kBarPartNames = {"distinct", "repeats", "missing"};

// The parts as the generation's shares of what it was offered, in BarPart
// order.
std::array<double, kBarPartCount> BarFractions(const ancestry::GenerationFigures& figures);
// The parts in whole cells of a bar `width` cells wide: each part's share
// rounded so that the cells still fill exactly the width (the cells left
// over after rounding down go to the largest remainders).
std::array<int, kBarPartCount> BarCells(const ancestry::GenerationFigures& figures, int width);

// What the generations are, before their table, and what stands in its
// place when the start has no parents.
inline constexpr std::string_view kGenerationsSentence =
    "Generation 1 is the individual itself; generation g can hold 2^(g-1) ancestors.";
inline constexpr std::string_view kNoParentsSentence =
    "No parents are recorded: the ancestry ends at generation 1, the individual itself.";

// The totals of an analysis, its slots, distinct ancestors, implex and
// deepest generation, then its completeness: two sentences, counts as
// text writes them.
std::array<std::string, 2> TotalsSentences(const ancestry::AncestryAnalysis& analysis, bool exact);

// How the text is laid out: in ANSI colours as well as in the bars' block
// characters, and within `columns` columns (platform/output_terminal.h).
struct TextLayout {
  bool colour = false;
  int columns = platform::kDefaultOutputColumns;
};

// Text writes its counts as programs/count/count_figures.h says: every
// digit only when `exact`.
//
// The table for a terminal, its bars taking the columns its figures leave
// (on lines of their own below them when they leave too few).
std::string CountText(const std::vector<CountedPerson>& people, const CountLists& lists, const TextLayout& layout,
                      bool exact);
// The report file of the interactive count for each individual in turn:
// UTF-8 with CR LF line ends.
std::string CountReport(const std::vector<CountedPerson>& people);

}  // namespace kinreach::programs
