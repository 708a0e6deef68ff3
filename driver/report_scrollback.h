// Reading a long report back while its final prompt waits: the rows that
// scrolled off the top of the screen come back under the scroll keys.
#pragma once

#include "platform/key_codes.h"

namespace kinreach::driver {

// Waits for the key that ends the report's final prompt, which stands on the
// cursor's row. When rows of the report have scrolled off the top of the
// page, PgUp, PgDn, Up, Down, Home and End move a window of 24 rows (23 in a
// terminal window one row short of the screen) over all the page keeps of
// the report, and so does the mouse wheel, three rows a step; row 25 keeps
// the prompt with a hint beside it, which also says when the report's first
// rows are gone. Any other key ends the wait. A report that fits the screen
// ends at any key.
platform::KeyCode WaitKeyOverReport();

}  // namespace kinreach::driver
