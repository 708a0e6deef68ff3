// One fuzz input for the GEDCOM importer: the input is a GEDCOM file,
// imported into memory as kinreach-import would before it writes, its
// database files made, and the database read back from those bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kinreach::fuzz {

void FuzzGedcom(const std::uint8_t* data, std::size_t size);

}  // namespace kinreach::fuzz
