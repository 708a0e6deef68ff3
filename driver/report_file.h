// The file a report is echoed to: its name asked for, an existing file
// overwritten only when the user agrees, the file created empty.
#pragma once

#include <string_view>

#include "platform/dos_files.h"

namespace kinreach::driver {

inline constexpr std::string_view kDefaultReportFile = "PRINT.DAT";

// Asks for the file's name (empty: PRINT.DAT in the database directory) and
// creates it, first asking before replacing a file of that name. The name of
// a folder is refused at the prompt and the name asked for again, as is a
// name under which no file can be created, with the system's reason. False,
// with nothing created or changed, when the user will not replace the file.
bool OpenReportFile(std::string_view directory, platform::TextFileWriter& file);

}  // namespace kinreach::driver
