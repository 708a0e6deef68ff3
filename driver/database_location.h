// The question where the database lies, asked once at start-up.
#pragma once

#include <string>

#include "driver/gedcom_database.h"
#include "driver/line_input.h"

namespace kinreach::driver {

// Shows the database-location menu over the title screen, asks for a typed
// location when "Other" (or Esc) is chosen, removes the menu again and gives
// the database directory. A location that does not hold the database's
// files is refused on the message row, naming it as the user gave it, and
// the menu is shown again. A typed location that names a GEDCOM file is
// read into `gedcom` instead, and refused in the same way when it cannot be
// read; the directory given is then its folder.
std::string AskDatabaseDirectory(GedcomDatabase& gedcom);

// The database directory for a location typed by the user (code page 437):
// one that begins as a Linux path is taken as that path, in UTF-8, ending in
// "/"; any other is a DOS name, made to end in a backslash, so that an empty
// location is the root of the drive.
std::string DirectoryFromLocation(const TypedLine& location);
// The same for a location with every character in code page 437.
std::string DirectoryFromLocation(std::string location);

}  // namespace kinreach::driver
