/*
 * Answers the driver's file test by passing it to the platform.
 */
#include "driver/driver.h"
#include "platform/dos_files.h"

namespace kinreach::driver {

bool FileExists(std::string_view name) { return platform::FileExists(name); }

}  // namespace kinreach::driver
