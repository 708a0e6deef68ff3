// Dates as a genealogist types them in a database description:
//   [BEF|ABT|AFT] [day] [month] year[/second year]
// with the month as a three-letter or full English name in any letter case,
// as in "ABT 12 MAR 1850", "3 September 1901", "5 JAN 1750/51", "1850".
// "bytes 00 0C 02 00" gives the four bytes of the field as they stand, for
// stored dates no typed date yields.
#pragma once

#include <string>
#include <string_view>

#include "paf/packed_date.h"

namespace kinreach::dbwriter {

// An empty text is no date (four zero bytes). False, with `error` saying
// why, for a text that is not such a date.
bool ParseTypedDate(std::string_view text, paf::PackedDate& date, std::string& error);

}  // namespace kinreach::dbwriter
