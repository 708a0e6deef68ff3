// The names of the database's three files, as the folder holds them.
#pragma once

#include <array>
#include <string_view>

namespace kinreach::paf {

inline constexpr std::string_view kIndividualFileName = "INDIV2.DAT";
inline constexpr std::string_view kMarriageFileName = "MARR2.DAT";
inline constexpr std::string_view kNameFileName = "NAME2.DAT";
// The three in the order of DatabaseFile (paf/database.h).
inline constexpr std::array<std::string_view, 3> kDatabaseFileNames = {kIndividualFileName, kMarriageFileName,
                                                                       kNameFileName};

}  // namespace kinreach::paf
