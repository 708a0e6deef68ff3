// The "Individual Search" form: its layout and the positions of its fields.
#pragma once

namespace kinreach::search {

// Clears the screen in the current colours and draws the form's labels and
// rulers; the cursor is left at row 22, column 1.
void DrawSearchForm();

}  // namespace kinreach::search
