// One fuzz input for the database readers, the generation count and the
// GEDCOM round trip. The input is cut into the three files of a database:
// bytes 0-1 give the length of INDIV2.DAT and bytes 2-3 that of MARR2.DAT (16 bits, low byte
// first); INDIV2.DAT, MARR2.DAT and NAME2.DAT follow, the name file taking
// the rest. Each length is cut to what is left and to the file's cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "paf/name_file.h"

namespace kinreach::fuzz {

// At most 63 individuals, 72 marriages and 194 name entries, so that one
// input stays quick.
inline constexpr std::size_t kMostIndividualFileBytes = 64 * paf::kIndividualRecordSize;
inline constexpr std::size_t kMostMarriageFileBytes = 2048;
inline constexpr std::size_t kMostNameFileBytes = 4096;
inline constexpr std::size_t kDatabaseLengthBytes = 4;
inline constexpr std::size_t kMostDatabaseInputBytes =
    kDatabaseLengthBytes + kMostIndividualFileBytes + kMostMarriageFileBytes + kMostNameFileBytes;

struct DatabaseFiles {
  std::string_view individuals;
  std::string_view marriages;
  std::string_view names;
};

DatabaseFiles SplitDatabaseInput(const std::uint8_t* data, std::size_t size);

void FuzzDatabase(const std::uint8_t* data, std::size_t size);

}  // namespace kinreach::fuzz
