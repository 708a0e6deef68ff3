// The texts of a count's report, line by line, as the report file holds
// them: the heading with the starting individual's name and RIN, one line
// per generation, the closing lines, or the one line of an individual
// without parents. The interactive count shows and echoes them; the
// command-line analysis writes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ancestry/number_picture.h"
#include "paf/individual_file.h"

namespace kinreach::ancestry {

// "Surname, Given1 Given2 Given3", blanks at the end removed: the name as
// the heading writes it.
std::string ReportNameText(std::string_view surname, std::string_view given1, std::string_view given2,
                           std::string_view given3);
// The name, then " RIN: " and the RIN.
std::string ReportHeadingText(std::string_view surname, std::string_view given1, std::string_view given2,
                              std::string_view given3, paf::Rin startRin);
// The heading stands centred on the 80 columns of the screen, a line of
// paper and the file: on paper and in the file after this many blanks (none
// for a heading of 80 characters or more), on the screen one column further
// left.
std::size_t HeadingIndent(std::size_t headingLength);
// The heading after its indent, as paper and the file hold it.
std::string HeadingEchoText(std::string_view heading);

// Generation g = n + 1 with `ancestorCount` of the 2^n it could hold.
std::string GenerationLineText(int generation, std::int64_t ancestorCount, int listNumber);
// The same with the powers of two following the count from generation to
// generation, and the count given as decimal digits with its percentage,
// for counts of any size.
std::string GenerationLineText(int generation, std::int64_t ancestorCount, int listNumber, PowersOfTwo& powers);
std::string GenerationLineText(int generation, std::string_view countDigits, double percent, int listNumber,
                               PowersOfTwo& powers);

// An empty line, then "Generation # n is the last generation." and "There
// are no entries in generation # n + 1 ", each after 19 blanks.
std::vector<std::string> ClosingLinesText(int listNumber);

// "There are no parents for RIN n ".
std::string NoParentsLineText(paf::Rin startRin);

}  // namespace kinreach::ancestry
