#include <algorithm>

#include "platform/key_decoder.h"

namespace kinreach::platform {
namespace {

// The report's button byte.
constexpr int kButtonBits = 3;
constexpr int kLeftButton = 0;
constexpr int kRightButton = 2;
constexpr int kNoButton = 3;  // the old form's release, and motion with no button held
constexpr int kMotionBit = 32;
constexpr int kWheelBit = 64;
constexpr int kExtraButtonBit = 128;  // buttons 8-11, which the program has no use for

// MouseButtonState's bits.
constexpr int kLeftDown = 1;
constexpr int kRightDown = 2;

// Wheel steps not yet read beyond these are dropped.
constexpr int kMostWheelSteps = 32;

int ButtonBit(int button) {
  if (button == kLeftButton) return kLeftDown;
  if (button == kRightButton) return kRightDown;
  return 0;
}

}  // namespace

void MouseMotionCounter::Apply(const MouseReport& report) {
  pointer_ = MousePointer{true, report.row, report.column};
  if (report.buttonCode < 0 || (report.buttonCode & kExtraButtonBit) != 0) return;
  if ((report.buttonCode & kWheelBit) != 0) {
    if (report.released) return;
    const int button = report.buttonCode & kButtonBits;
    if (button == 0) wheelSteps_ = std::max(wheelSteps_ - 1, -kMostWheelSteps);
    if (button == 1) wheelSteps_ = std::min(wheelSteps_ + 1, kMostWheelSteps);
    return;
  }
  ApplyButtons(report);
}

void MouseMotionCounter::ApplyButtons(const MouseReport& report) {
  const int button = report.buttonCode & kButtonBits;
  if ((report.buttonCode & kMotionBit) != 0) {
    buttons_ = ButtonBit(button);  // motion carries the button held, if any
  } else if (report.released) {
    buttons_ &= ~ButtonBit(button);
  } else if (button == kNoButton) {
    buttons_ = 0;
  } else {
    buttons_ |= ButtonBit(button);
    pressed_ |= ButtonBit(button);
  }
}

void MouseMotionCounter::Forget() {
  pointer_ = MousePointer{};
  wheelSteps_ = 0;
  buttons_ = 0;
  pressed_ = 0;
}

MouseReading MouseMotionCounter::Take() {
  int step = 0;
  if (wheelSteps_ != 0) {
    step = wheelSteps_ > 0 ? 1 : -1;
    wheelSteps_ -= step;
  }
  return MouseReading{0, step * kMickeysPerWheelStep};
}

int MouseMotionCounter::TakeButtonState() {
  const int state = buttons_ | pressed_;
  pressed_ = 0;
  return state;
}

}  // namespace kinreach::platform
