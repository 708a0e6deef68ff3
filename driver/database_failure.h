// What the interactive program does when a database file cannot be opened
// or read: the fatal stop that names the file, as in "Cannot open
// A:INDIV2.DAT (/home/ann/INDIV2.DAT): No such file or directory".
#pragma once

#include "paf/database.h"

namespace kinreach::driver {

[[noreturn]] void StopOnDatabaseFailure(const paf::ReadFailure& failure);

}  // namespace kinreach::driver
