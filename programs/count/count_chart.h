// The chart of kinreach-count: an SVG 1.1 drawing with one bar per
// generation, the generation's possible split into the same four parts as
// the table's bars, on an axis of percentages; one chart below the other
// for several starting individuals.
#pragma once

#include <string>
#include <vector>

#include "programs/count/count_formats.h"

namespace kinreach::programs {

// Each bar's title gives its counts as the text table does.
std::string CountChartSvg(const std::vector<CountedPerson>& people, bool exact);

}  // namespace kinreach::programs
