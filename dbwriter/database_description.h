// The readable description of a database that kinreach-mkdb builds from
// (docs/database-description.md).
#pragma once

#include <string>
#include <string_view>

#include "dbwriter/database_writer.h"

namespace kinreach::dbwriter {

// The readable description the builder takes (docs/database-description.md),
// UTF-8. False, with `error` beginning "line N: ", for a line that is not
// understood or describes what cannot be written.
bool ParseDatabaseDescription(std::string_view text, DatabaseSpec& database, std::string& error);

}  // namespace kinreach::dbwriter
