// Whether a count's list files fit on the disk: they all stay there until
// the user's final key, so the count is refused when the plan's bytes pass
// the free space of the database folder's file system.
#pragma once

#include <string>

#include "ancestry/count_plan.h"
#include "ancestry/slot_count.h"

namespace kinreach::driver {

// A number of bytes as a person reads it, in decimal units: "512 B",
// "4.2 kB", "31 GB", "1.2 TB" (one decimal below 10).
std::string DiskSizeText(const ancestry::SlotCount& bytes);

// The refusal when the list files would not fit in the free space of the
// database folder's file system; empty when they fit or the free space is
// unknown.
std::string DiskRefusal(const ancestry::CountPlan& plan, const std::string& directory);

}  // namespace kinreach::driver
