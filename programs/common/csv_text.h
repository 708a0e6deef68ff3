// Text as the programs' CSV output writes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinreach::programs {

// A field of UTF-8 text: as it is, or in quotes with each quote doubled
// when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view utf8);

// The fields joined by commas, with a line end.
std::string CsvRow(const std::vector<std::string>& fields);

}  // namespace kinreach::programs
