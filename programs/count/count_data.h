// kinreach-count's output for other programs: a CSV table, chosen by name,
// and one JSON document, in schema 2 (every list) or in schema 1 (the
// generations, the totals, the repeated ancestors and where the lines end,
// as the first scripts read them). Counts are written as
// programs/count/count_figures.h says.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paf/individual_file.h"
#include "programs/count/count_formats.h"
#include "programs/count/rin_labels.h"
#include "programs/count/kinship_lists.h"

namespace kinreach::programs {

// Two individuals compared (--common), with the UTF-8 names of those it
// shows, by RIN.
struct ComparedPair {
  SharedAncestry shared;
  std::map<paf::Rin, std::string> names;
  RinLabels labels;  // how the two and their ancestors are labelled where their RINs would stand
};

// The tables of the CSV format, one a run: each a header row, then its rows
// for every starting individual in turn. In this order; the first is
// written unless another is asked for.
enum class CsvTable { Generations, Repeated, Ends, Relation, Sides, Common };
inline constexpr std::string_view kCsvTableNames[] = {"generations", "repeated", "ends",
                                                      "relation",    "sides",    "common"};

// The table `table`; `pair` is the comparison of --common, when asked.
std::string CountCsv(const std::vector<CountedPerson>& people, CsvTable table, const std::optional<ComparedPair>& pair,
                     bool exact);

inline constexpr int kNewestSchema = 2;

// Schema 1 writes the generations, the totals, and the repeated ancestors
// and the line ends when they are asked for; schema 2 adds how many lines
// end, the relation, the sides and the comparison `pair`.
std::string CountJson(const std::vector<CountedPerson>& people, const CountLists& lists,
                      const std::optional<ComparedPair>& pair, int schema, bool exact);

}  // namespace kinreach::programs
