// Terminal input to PC key codes and mouse reports. The bytes a terminal
// sends for its keys (plain characters, UTF-8, CSI and SS3 sequences of the
// xterm, VTE, tmux, screen, rxvt and Linux console families) are turned into
// the key codes of key_codes.h; xterm mouse reports (SGR and the old
// three-byte form) become MouseReports, and MouseMotionCounter turns those
// into mickeys and button states as a PC mouse driver would count them.
//
// The decoder has no clock and no terminal: its owner feeds it the bytes as
// they come and tells it when no further byte came within the wait for the
// rest of a sequence. It never blocks, keeps at most a short sequence
// pending, and gives only valid key codes whatever bytes it is fed.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/key_codes.h"

namespace kinreach::platform {

// One xterm mouse report, as the terminal sent it.
struct MouseReport {
  int buttonCode = 0;     // the report's button byte: bits 0-1 button, 32 motion, 64 wheel
  int column = 1;         // 1-based
  int row = 1;            // 1-based
  bool released = false;  // an SGR release ("m")
};

struct TerminalInput {
  enum class Kind { Key, Mouse };
  Kind kind = Kind::Key;
  KeyCode key = kNoKey;
  // A character code page 437 lacks comes as the keys of the plain letters
  // the importer writes for it, or as kKeyUnheldCharacter when it has none:
  // each of them holds the character typed, and the first says so.
  char32_t character = 0;
  bool firstOfCharacter = false;
  MouseReport mouse;
};

class KeyDecoder {
 public:
  // The longest escape sequence kept while waiting for its end; longer ones
  // are dropped up to their final byte.
  static constexpr std::size_t kMaxSequence = 32;

  // A sequence the terminal's own description gives for a key; it is tried
  // before the built-in forms. Sequences that do not start with ESC, or that
  // are longer than kMaxSequence, are ignored, as are invalid key codes.
  void AddSequence(std::string_view bytes, KeyCode key);

  void Feed(std::string_view bytes);
  // No further byte came within the wait: a lone ESC is the Esc key, an
  // unfinished sequence or character is dropped.
  void TimeOut();
  // True while the start of a sequence or character waits for its rest.
  bool Waiting() const { return !pending_.empty(); }
  std::size_t PendingBytes() const { return pending_.size(); }

  // The next decoded key or mouse report; false when there is none.
  bool Take(TerminalInput& input);

 private:
  struct Step;
  void FeedByte(unsigned char byte);
  void Settle();
  Step Decode(std::string_view bytes) const;
  Step DecodeEscape(std::string_view bytes) const;
  Step DecodeCsi(std::string_view bytes) const;
  Step DecodeConsoleKey(std::string_view bytes) const;
  Step DecodeOldMouse(std::string_view bytes) const;
  Step DecodeSs3(std::string_view bytes) const;
  Step DecodeSequence(std::string_view bytes, bool csi) const;
  Step CsiInput(std::string_view sequence) const;
  Step Ss3Input(std::string_view sequence) const;
  Step DecodeUtf8(std::string_view bytes) const;
  std::optional<KeyCode> ExtraSequence(std::string_view bytes) const;
  void Emit(KeyCode key);

  std::string pending_;
  bool skipping_ = false;  // inside an over-long sequence, dropping up to its final byte
  std::vector<std::pair<std::string, KeyCode>> extra_;
  std::deque<TerminalInput> decoded_;
};

// Turns mouse reports into what a PC mouse driver gives: the cell under the
// pointer, the buttons, which follow their press, release and motion
// reports, and motion counts. A terminal reports where the pointer is, so
// pointer travel reaches the program as the pointer's cell; the motion
// counts carry the wheel, one step 18 mickeys, downwards positive.
class MouseMotionCounter {
 public:
  static constexpr int kMickeysPerWheelStep = 18;

  void Apply(const MouseReport& report);
  // Forgets the pointer, the wheel steps not yet read and lets the buttons
  // go, for when reports stop coming.
  void Forget();
  // At most one wheel step since the last reading: a menu moves one line a
  // reading, so a fast spin of the wheel is handed out one step a reading
  // rather than lost.
  MouseReading Take();
  MousePointer Pointer() const { return pointer_; }
  // Bit 0 left, bit 1 right: the buttons down now, and any pressed since the
  // last reading, so that a quick click whose press and release arrive
  // together is still seen once.
  int TakeButtonState();
  int ButtonState() const { return buttons_ | pressed_; }

 private:
  void ApplyButtons(const MouseReport& report);
  MousePointer pointer_;
  int wheelSteps_ = 0;  // down positive
  int buttons_ = 0;
  int pressed_ = 0;
};

}  // namespace kinreach::platform
