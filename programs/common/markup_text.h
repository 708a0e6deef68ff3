// Text as the programs' SVG and HTML output writes it.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::programs {

// UTF-8 text set in XML or HTML as character data or in a quoted
// attribute: & < > " ' as the references both know, the rest as it is.
std::string MarkupEscaped(std::string_view utf8);

}  // namespace kinreach::programs
