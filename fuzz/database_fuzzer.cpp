// libFuzzer's entry for FuzzDatabase; the regression tests call FuzzDatabase directly.
#include <cstddef>
#include <cstdint>

#include "fuzz/database_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kinreach::fuzz::FuzzDatabase(data, size);
  return 0;
}
