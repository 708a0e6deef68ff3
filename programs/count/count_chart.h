// The chart of kinreach-count: an SVG 1.1 drawing with one bar per
// generation, what the generation is offered (twice the slots of the one
// before) split into the same parts as the table's bars, on an axis of
// percentages, and the generation's figures printed beside it; one chart
// below the other for several starting individuals.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "programs/count/count_formats.h"

namespace kinreach::programs {

// Each bar's figures and title give its counts as the text table does.
std::string CountChartSvg(const std::vector<CountedPerson>& people, bool exact);

// The chart of `people[index]` alone as an svg element to set in an HTML
// page: its ids those it has in the chart of all, its columns as wide.
std::string CountChartElement(const std::vector<CountedPerson>& people, std::size_t index, bool exact);

}  // namespace kinreach::programs
