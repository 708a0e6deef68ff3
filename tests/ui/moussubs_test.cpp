// The mouse procedures over the backend's mouse, with and without a mouse.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/memory_backend.h"
#include "ui/moussubs.h"
#include "ui/windows.h"

namespace kinreach::ui {
namespace {

using platform::MemoryBackend;

struct Buttons {
  // Starts at 7, a value no test expects, so a button that MouseButtons leaves unwritten shows up
  // as a mismatch.
  std::int16_t left = 7, right = 7;
};

Buttons ReadButtons() {
  Buttons b;
  std::int16_t x = 0, y = 0;
  MouseButtons(b.left, b.right, x, y);
  return b;
}

// Reading uses up the motion count, so a second call without new movement gives 0. Each call also
// checks that the horizontal motion is 0, which must overwrite the 99 set here.
std::int16_t ReadVertical() {
  std::int16_t horizontal = 99, vertical = 99;
  MouseMotion(horizontal, vertical);
  EXPECT_EQ(horizontal, 0);
  return vertical;
}

// Lets the backend take the scripted mouse events.
void TakeEvents(MemoryBackend& backend) {
  while (!backend.ScriptDone()) PollKeyCode();
}

TEST(Moussubs, ResetReportsWhetherAMouseIsPresent) {
  for (bool present : {true, false}) {
    MemoryBackend backend;
    backend.SetMousePresent(present);
    std::int16_t status = 5;
    MouseReset(status);
    EXPECT_EQ(status, present ? -1 : 0);
  }
}

TEST(Moussubs, WithoutAMouseMotionIsZeroAndButtonsUp) {
  MemoryBackend backend;
  backend.MouseMove(40);
  backend.MouseButton(3);
  TakeEvents(backend);  // the events arrive while a mouse is still there
  backend.SetMousePresent(false);
  // The 40 of movement and both buttons held were already taken in, yet none of it may show once
  // the mouse is gone.
  EXPECT_EQ(ReadVertical(), 0);
  const Buttons b = ReadButtons();
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, 0);
}

TEST(Moussubs, AReadingClearsTheMotionCount) {
  MemoryBackend backend;
  backend.MouseMove(25);
  backend.MouseMove(-5);
  TakeEvents(backend);
  // Movements add up with their signs between readings: 25 - 5 = 20.
  EXPECT_EQ(ReadVertical(), 20);
  EXPECT_EQ(ReadVertical(), 0);
  backend.MouseMove(-18);
  TakeEvents(backend);
  EXPECT_EQ(ReadVertical(), -18);
}

TEST(Moussubs, ThePointerIsInTheDriversPixelsOnceTheTerminalTellsIt) {
  MemoryBackend backend;
  backend.SetMouseReporting(true);
  std::int16_t left = 0, right = 0, x = 0, y = 0;
  MouseButtons(left, right, x, y);
  // Until a position has been told, both coordinates read -1, not 0, which would be a real place.
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  backend.MousePointerAt(3, 5);
  TakeEvents(backend);
  MouseButtons(left, right, x, y);
  // The script gives row 3, column 5, counted from 1; the pixels count from 0, so x is (5 - 1)
  // cells and y is (3 - 1).
  EXPECT_EQ(x, 4 * kPixelsPerCell);
  EXPECT_EQ(y, 2 * kPixelsPerCell);
}

TEST(Moussubs, ButtonsAreReportedAsMinusOneForDown) {
  struct Case {
    int state;
    std::int16_t left, right;
  };
  // The scripted state is a bit mask: 1 is the left button, 2 the right, 3 both.
  for (const Case& c : {Case{3, -1, -1}, Case{1, -1, 0}, Case{2, 0, -1}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.state);
    MemoryBackend backend;
    backend.MouseButton(c.state);
    TakeEvents(backend);
    const Buttons b = ReadButtons();
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.right, c.right);
  }
}

}  // namespace
}  // namespace kinreach::ui
