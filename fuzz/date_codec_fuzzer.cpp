// libFuzzer's entry for FuzzDateCodec; the regression tests call FuzzDateCodec directly.
#include <cstddef>
#include <cstdint>

#include "fuzz/date_codec_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kinreach::fuzz::FuzzDateCodec(data, size);
  return 0;
}
