// Test support: a database whose failing read throws, for the tests and
// benchmarks below the programs, where no program's choice stands.
#pragma once

#include <stdexcept>
#include <string>

#include "paf/database.h"

namespace kinreach::test_support {

struct ReadFailed : std::runtime_error {
  ReadFailed(const paf::ReadFailure& failure)
      : std::runtime_error(std::string(failure.step == paf::ReadFailure::Step::Open ? "open " : "read ") +
                           std::string(failure.dosName) + ": " + std::string(failure.reason)),
        step(failure.step),
        dosName(failure.dosName),
        reason(failure.reason) {}

  paf::ReadFailure::Step step;
  std::string dosName;
  std::string reason;
};

[[noreturn]] inline void ThrowOnReadFailure(const paf::ReadFailure& failure) { throw ReadFailed(failure); }

}  // namespace kinreach::test_support
