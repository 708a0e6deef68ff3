// Whether a count's list files fit on the disk: they all stay there until
// the user's final key, so the count is refused when the plan's files,
// each taking whole blocks, pass the free space of the file system that
// will hold them, or their number passes its free inodes.
#pragma once

#include <cstdint>
#include <string>

#include "ancestry/count_plan.h"
#include "ancestry/slot_count.h"
#include "platform/dos_files.h"

namespace kinreach::driver {

// A number of bytes as a person reads it, in decimal units: "512 B",
// "4.2 kB", "31 GB", "1.2 TB" (one decimal below 10); past 2^128, "more than
// 340 undecillion bytes", as no figure is worth giving.
std::string DiskSizeText(const ancestry::SlotCount& bytes);

// What the plan's list files take on a disk whose files take whole blocks
// of `blockBytes`.
ancestry::SlotCount BytesOnDisk(const ancestry::CountPlan& plan, std::uint32_t blockBytes);

// The refusal when the list files would not fit in that room; empty when
// they fit. It leaves room on its row for the prompt after it.
std::string DiskRefusal(const ancestry::CountPlan& plan, const platform::DiskRoom& room);

// The same for the free room of the file system of the folder at
// `linuxFolder`; empty when that room is unknown.
std::string DiskRefusal(const ancestry::CountPlan& plan, const std::string& linuxFolder);

}  // namespace kinreach::driver
