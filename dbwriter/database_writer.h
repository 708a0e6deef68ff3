// Writes the three database files INDIV2.DAT, MARR2.DAT and NAME2.DAT from
// plain descriptions of individuals and marriages (dbwriter/database_spec.h),
// the name file with its search tree. Used by kinreach-mkdb, the tests and
// the sample; an import hands its individuals one at a time to a
// DatabaseBuilder (dbwriter/database_builder.h), which these go through too.
#pragma once

#include <string>

#include "dbwriter/database_spec.h"
#include "paf/database.h"

namespace kinreach::dbwriter {

// Writes the three files into `linuxFolder` (which must exist), replacing
// files of the same names, as one step for every reader of the folder
// (paf/database_switch.h), holding the folder's lock throughout; refused
// while another writer or a count holds it. RINs from 1 to the highest
// described that are not described become deleted records; marriages not
// described have no partners. False, with `error` naming the individual or
// marriage at fault, for a database that cannot be written as described;
// nothing is written then.
bool WriteDatabase(const DatabaseSpec& database, const std::string& linuxFolder, std::string& error);
// The same for the files' bytes, made already by DatabaseFileBytes.
bool WriteDatabaseBytes(const paf::DatabaseBytes& bytes, const std::string& linuxFolder, std::string& error);
// Set to 1 or 2 in a test, the writer stops itself after that many of its
// three renames, to be killed there.
inline constexpr const char* kStopAfterRenamesVariable = "KINREACH_TEST_STOP_AFTER_RENAMES";

// The same files' bytes, in memory, for a database that is read at once.
bool DatabaseFileBytes(const DatabaseSpec& database, paf::DatabaseBytes& files, std::string& error);

}  // namespace kinreach::dbwriter
