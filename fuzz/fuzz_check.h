// A property every input must keep. A broken one is reported on standard
// error and aborts, so the fuzzer records the input as a crash and a
// regression test that replays it fails.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kinreach::fuzz {

inline void FuzzCheck(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", property);
  std::abort();
}

}  // namespace kinreach::fuzz
