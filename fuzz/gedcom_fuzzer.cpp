// libFuzzer's entry for FuzzGedcom; the regression tests call FuzzGedcom directly.
#include <cstddef>
#include <cstdint>

#include "fuzz/gedcom_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kinreach::fuzz::FuzzGedcom(data, size);
  return 0;
}
