// The ways kinreach-count writes its analyses: an aligned table with bars
// for a terminal, CSV rows, one JSON document, and the interactive
// program's report file byte for byte. Each takes the analyses of every
// starting individual of the command line, in their order.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ancestry/ancestry_analysis.h"
#include "paf/individual_file.h"
#include "programs/count/kinship_lists.h"

namespace kinreach::programs {

// One starting individual with its analysis and the names the output needs.
struct CountedPerson {
  ancestry::AncestryAnalysis analysis;
  std::string cp437Name;  // "Surname, Given1 Given2 Given3" as the database holds it
  std::string gedcomId;   // the xref id without @ signs, "" when there is none
  // UTF-8 names of the ancestors the lists show, by RIN.
  std::map<paf::Rin, std::string> ancestorNames;
  PersonLists listed;  // the lists asked for beside the figures
};

// The four parts of a generation's bar, which together make its possible:
// distinct, repeats, newly missing, empty since an earlier generation.
enum class BarPart { Distinct, Repeats, Missing, EmptyEarlier };
inline constexpr std::size_t kBarPartCount = 4;
// Their names in the legends of the table and the chart, in BarPart order.
inline constexpr std::array<std::string_view, kBarPartCount> kBarPartNames = {
    "distinct", "repeats", "newly missing", "empty since an earlier generation"};

// The parts as fractions of the possible, in BarPart order.
std::array<double, kBarPartCount> BarFractions(const ancestry::GenerationFigures& figures);
// The parts in whole cells of a bar `width` cells wide: each part's share
// rounded so that the cells still fill exactly the width (the cells left
// over after rounding down go to the largest remainders).
std::array<int, kBarPartCount> BarCells(const ancestry::GenerationFigures& figures, int width);

inline constexpr int kTextBarWidth = 40;

// Text, CSV and JSON write their counts as programs/count/count_figures.h
// says: every digit only when `exact`.
//
// The table for a terminal; with `colour` the bars' parts are in ANSI
// colours as well as in their block characters.
std::string CountText(const std::vector<CountedPerson>& people, const CountLists& lists, bool colour, bool exact);
// A header row, then one row per generation per starting individual.
std::string CountCsv(const std::vector<CountedPerson>& people, bool exact);
// One JSON document; counts, which can pass 64 bits, are strings.
std::string CountJson(const std::vector<CountedPerson>& people, const CountLists& lists, bool exact);
// The report file of the interactive count for each individual in turn:
// UTF-8 with CR LF line ends.
std::string CountReport(const std::vector<CountedPerson>& people);

}  // namespace kinreach::programs
