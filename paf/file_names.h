// The names of the database's three files, as the folder holds them.
#pragma once

#include <string_view>

namespace kinreach::paf {

inline constexpr std::string_view kIndividualFileName = "INDIV2.DAT";
inline constexpr std::string_view kMarriageFileName = "MARR2.DAT";
inline constexpr std::string_view kNameFileName = "NAME2.DAT";

}  // namespace kinreach::paf
