// How kinreach-count writes a count of slots. A count of up to 20 digits is
// written whole. A longer one, which a generation deep in a pedigree soon
// holds (2^(g-1) has thousands of digits past generation 3 000), is written
// as the power of two it is, "2^29999", or else to three significant
// digits, unless every digit is asked for: so an output grows with the
// generations, never with their square.
#pragma once

#include <string>

#include "ancestry/dyadic_fraction.h"
#include "ancestry/slot_count.h"

namespace kinreach::programs {

// Where a short form stands: "1.61 × 10^60" in text for a reader, "1.61e60"
// in CSV and JSON for a program.
enum class FigureForm { Text, Data };

// `exact`: every digit, however long.
std::string CountFigure(const ancestry::SlotCount& count, FigureForm form, bool exact);

// A coefficient as its fraction, "5/32", its numerator and denominator
// written as counts are; "0" for 0.
std::string FractionFigure(const ancestry::DyadicFraction& fraction, FigureForm form, bool exact);

// A percentage as text writes it, to at least three significant digits
// however small: "62.50%", "0.500%", "0.00143%", "1.43 × 10^-9%"; "0%"
// only for nothing. `part` of `whole` (not zero), or a fraction.
std::string PercentFigure(const ancestry::SlotCount& part, const ancestry::SlotCount& whole);
std::string PercentFigure(double fraction);

}  // namespace kinreach::programs
