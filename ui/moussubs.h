// Thin procedures over the mouse driver's functions: reset, button state and
// motion counts. Without a mouse, motion stays 0 and the buttons up.
#pragma once

#include <cstdint>

namespace kinreach::ui {

// Driver function in ax; the registers come back in the same variables.
void CallMouseDriver(std::int16_t& ax, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx);
// status: -1 when a mouse is present, 0 when none is.
void MouseReset(std::int16_t& status);
// Motion in mickeys since the previous reading; vertical is positive downwards.
void MouseMotion(std::int16_t& horizontal, std::int16_t& vertical);
// -1 for a button down, 0 for up; x and y the pointer position in the
// driver's pixels, kPixelsPerCell to a text cell, the top left cell at 0, 0.
// Both are -1 while the terminal has not said where the pointer is.
void MouseButtons(std::int16_t& left, std::int16_t& right, std::int16_t& x, std::int16_t& y);

// The driver counts the 80 x 25 text screen as 640 x 200 pixels.
inline constexpr int kPixelsPerCell = 8;

}  // namespace kinreach::ui
