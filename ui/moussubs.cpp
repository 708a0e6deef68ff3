/*
 * Answers mouse driver calls from the platform's own mouse state. MouseReset, MouseMotion and
 * MouseButtons put a function number in ax and go through CallMouseDriver, which writes results
 * over its arguments. The registers they share last between calls, and a reset overwrites ax with
 * its status, so each sets ax anew.
 */
#include "ui/moussubs.h"

#include "platform/platform.h"

namespace kinreach::ui {
namespace {

// The driver's functions that the program uses.
constexpr std::int16_t kResetAndStatus = 0;
constexpr std::int16_t kButtonStatus = 3;
constexpr std::int16_t kMotionCounts = 0x0B;

// Registers the callers do not supply keep their values between calls.
struct MouseRegisters {
  std::int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};
MouseRegisters registers;

// Holds a large value at the edge of the 16-bit range, where a plain cast could turn 40000 into
// -25536.
std::int16_t Clamp16(int value) {
  if (value > 32767) return 32767;
  if (value < -32768) return -32768;
  return static_cast<std::int16_t>(value);
}

}  // namespace

void CallMouseDriver(std::int16_t& ax, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx) {
  switch (ax) {
    case kResetAndStatus:
      ax = platform::MousePresent() ? -1 : 0;
      bx = platform::MousePresent() ? 3 : 0;  // buttons
      break;
    case kButtonStatus: {
      // Bit 0 is the left button and bit 1 the right, as MouseButtons tests them.
      bx = static_cast<std::int16_t>(platform::MousePresent() ? platform::MouseButtonState() & 3 : 0);
      const platform::MousePointer pointer =
          platform::MousePresent() ? platform::MousePointerCell() : platform::MousePointer{};
      // Cells count from 1 and pixels from 0: column 1 gives 0 and column 80 gives 632, so -1 is
      // free to mean an unknown place.
      cx = pointer.known ? Clamp16((pointer.column - 1) * kPixelsPerCell) : -1;
      dx = pointer.known ? Clamp16((pointer.row - 1) * kPixelsPerCell) : -1;
      break;
    }
    case kMotionCounts: {
      const platform::MouseReading reading =
          platform::MousePresent() ? platform::TakeMouseMotion() : platform::MouseReading{};
      cx = Clamp16(reading.horizontalMickeys);
      dx = Clamp16(reading.verticalMickeys);
      break;
    }
    default:
      break;  // functions the program does not use
  }
}

void MouseReset(std::int16_t& status) {
  registers.ax = kResetAndStatus;
  registers.bx = registers.cx = registers.dx = 0;
  CallMouseDriver(registers.ax, registers.bx, registers.cx, registers.dx);
  status = registers.ax;
}

void MouseMotion(std::int16_t& horizontal, std::int16_t& vertical) {
  registers.ax = kMotionCounts;
  registers.bx = 0;
  CallMouseDriver(registers.ax, registers.bx, horizontal, vertical);
}

void MouseButtons(std::int16_t& left, std::int16_t& right, std::int16_t& x, std::int16_t& y) {
  registers.ax = kButtonStatus;
  CallMouseDriver(registers.ax, registers.bx, x, y);
  left = (registers.bx & 1) ? -1 : 0;
  right = (registers.bx & 2) ? -1 : 0;
}

}  // namespace kinreach::ui
