// The question where the database lies, asked once at start-up.
#pragma once

#include <string>

namespace kinreach::driver {

// Shows the database-location menu over the title screen, asks for a typed
// location when "Other" (or Esc) is chosen, removes the menu again and gives
// the database directory.
std::string AskDatabaseDirectory();

}  // namespace kinreach::driver
