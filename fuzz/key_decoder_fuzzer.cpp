// libFuzzer's entry for FuzzKeyDecoder; the regression tests call FuzzKeyDecoder directly.
#include <cstddef>
#include <cstdint>

#include "fuzz/key_decoder_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kinreach::fuzz::FuzzKeyDecoder(data, size);
  return 0;
}
