// How a writer replaces the three database files as one step. Each new file
// is written in full beside its place under a temporary name of the
// writer's own; before the first of the three renames into place the writer
// leaves a switch record in the folder naming itself, and removes it after
// the last. A writer cut short between the renames leaves the record behind:
// a reader then takes each file from its temporary while that is still
// there, and so sees the new database whole, and the next writer finishes
// the renaming. A folder without the record, as other programs leave it,
// reads as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinreach::paf {

inline constexpr std::string_view kSwitchRecordName = ".kinreach.switch";

// The temporary name of the database file `fileName` for the writer with
// process id `writer`.
std::string TemporaryName(std::string_view fileName, std::uint64_t writer);
// Whether `name` is a temporary of the database file `fileName`, any
// writer's.
bool IsTemporaryOf(std::string_view name, std::string_view fileName);

// The record's bytes for `writer`, and the writer read back from them:
// false for bytes that are not a whole record.
std::string SwitchRecord(std::uint64_t writer);
bool ReadSwitchRecord(std::string_view bytes, std::uint64_t& writer);

}  // namespace kinreach::paf
