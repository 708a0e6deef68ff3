/*
 * Turns a read failure into the platform's fatal stop, worded by whether the opening or a later
 * step failed.
 */
#include "driver/database_failure.h"

#include "platform/platform.h"

namespace kinreach::driver {

void StopOnDatabaseFailure(const paf::ReadFailure& failure) {
  platform::FatalFileFailure(failure.step == paf::ReadFailure::Step::Open ? "Cannot open" : "Cannot read",
                             failure.dosName, failure.reason);
}

}  // namespace kinreach::driver
