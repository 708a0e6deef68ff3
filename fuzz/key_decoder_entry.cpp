/*
 * Turns one fuzz input into a series of calls on a key decoder and checks the decoder's promises
 * after each call. FuzzKeyDecoder cuts the stream into chunks and, as the schedule directs, has
 * DecoderRun feed, time out, take or forget. DecoderRun keeps the decoder, the mouse counter and a
 * byte budget across chunks, so inputs may pile up over several feeds before they are taken. A
 * last timeout and take drain whatever the schedule left.
 */
#include "fuzz/key_decoder_entry.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/key_decoder.h"

namespace kinreach::fuzz {
namespace {

using platform::KeyCode;

constexpr int kScheduleLengthMask = 0x07;
constexpr int kExtraSequencesBit = 0x08;
constexpr int kChunkLengthMask = 0x0F;
constexpr int kTimeOutBit = 0x10;
constexpr int kTakeBit = 0x20;
constexpr int kForgetBit = 0x40;

// SGR mouse numbers stop growing below this.
constexpr int kMostMouseNumber = 1'000'000;
// The old and the urxvt forms report the button byte less 32.
constexpr int kLeastButtonCode = -32;
constexpr int kMouseCounterLimit = 32767;

// Every extended key the decoder can give.
constexpr KeyCode kExtendedKeys[] = {
    platform::kKeyShiftTab, platform::kKeyHome,     platform::kKeyUp,       platform::kKeyPgUp,
    platform::kKeyLeft,     platform::kKeyRight,    platform::kKeyEnd,      platform::kKeyDown,
    platform::kKeyPgDn,     platform::kKeyIns,      platform::kKeyDel,      platform::kKeyCtrlLeft,
    platform::kKeyCtrlRight, platform::FunctionKey(1), platform::FunctionKey(2), platform::FunctionKey(3),
    platform::FunctionKey(4), platform::FunctionKey(5), platform::FunctionKey(6), platform::FunctionKey(7),
    platform::FunctionKey(8), platform::FunctionKey(9), platform::FunctionKey(10), platform::FunctionKey(11),
    platform::FunctionKey(12),
};

// Key 0 is refused: plain characters run from 1 to 255, and any other code must be in the table or
// be the unheld-character key.
bool KnownKey(KeyCode key) {
  if ((key >= 1 && key <= 255) || key == platform::kKeyUnheldCharacter) return true;
  return std::find(std::begin(kExtendedKeys), std::end(kExtendedKeys), key) != std::end(kExtendedKeys);
}

// Sequences as a terminal description gives them, and some the decoder
// must refuse: one not starting with ESC, one too long, invalid key codes.
void AddTerminalSequences(platform::KeyDecoder& decoder) {
  decoder.AddSequence("\x1bOH", platform::kKeyHome);
  decoder.AddSequence("\x1b[4~", platform::kKeyEnd);
  decoder.AddSequence("\x1b[25~", platform::kKeyF1);
  // A hex escape swallows every hex digit after it; x is none, so this is ESC and x. A sequence
  // going on with a letter from a to f would need its literal split.
  decoder.AddSequence("\x1bx", platform::kKeyF2);
  decoder.AddSequence("[A", platform::kKeyDown);
  decoder.AddSequence(std::string_view("\x1b[1111111111111111111111111111111~"), platform::kKeyF3);
  decoder.AddSequence("\x1b[26~", platform::kNoKey);
  decoder.AddSequence("\x1b[27~", static_cast<KeyCode>(0x1234));
}

constexpr std::size_t kMostInputsPerByte = 2;

bool Within(int value, int least, int most) { return value >= least && value <= most; }

class DecoderRun {
 public:
  explicit DecoderRun(bool withSequences) {
    if (withSequences) AddTerminalSequences(decoder_);
  }

  void Feed(std::string_view chunk) {
    decoder_.Feed(chunk);
    // Added up rather than set, since several chunks may be fed before the next TakeAll.
    bytesOwed_ += chunk.size();
    FuzzCheck(decoder_.PendingBytes() <= platform::KeyDecoder::kMaxSequence, "the pending bytes stay bounded");
  }

  // Takes nothing itself: whatever the timeout decodes waits for the next TakeAll, and its bytes
  // are already in bytesOwed_.
  void TimeOut() {
    decoder_.TimeOut();
    FuzzCheck(!decoder_.Waiting(), "a timeout leaves nothing pending");
  }

  // The inputs stay within two for each byte fed: a character takes a byte
  // at least, and one that code page 437 lacks takes two or more and gives
  // at most three plain letters besides itself (the (R) of "®").
  void TakeAll() {
    std::size_t taken = 0;
    platform::TerminalInput input;
    while (decoder_.Take(input)) {
      ++taken;
      if (input.kind == platform::TerminalInput::Kind::Key) {
        FuzzCheck(KnownKey(input.key), "a decoded key is a character or a known extended key");
        // A zero character means the key stands alone, so it may not be the unheld-character key;
        // a nonzero one must have no place in code page 437, which a negative result shows.
        FuzzCheck(input.character == 0 ? input.key != platform::kKeyUnheldCharacter
                                       : platform::UnicodeToCp437(input.character) < 0,
                  "a character given beside its keys is one code page 437 lacks, and only such a one");
      } else {
        CheckMouse(input.mouse);
      }
    }
    FuzzCheck(taken <= kMostInputsPerByte * bytesOwed_, "no more than two inputs for each byte");
    // Bytes still pending have given no input yet, so they carry over. If 3 bytes are fed, up to 6
    // inputs may come; if 2 of those bytes stay pending and 1 more is fed, the next budget is
    // again 3 bytes.
    bytesOwed_ = decoder_.PendingBytes();
  }

  void ForgetPointer() { counter_.Forget(); }

 private:
  void CheckMouse(const platform::MouseReport& report) {
    FuzzCheck(Within(report.buttonCode, kLeastButtonCode, kMostMouseNumber), "the button code is bounded");
    FuzzCheck(Within(report.column, 0, kMostMouseNumber), "the mouse column is bounded");
    FuzzCheck(Within(report.row, 0, kMostMouseNumber), "the mouse row is bounded");
    // The counter lives as long as the run, so the checks below see the state left by all earlier
    // reports, not by this one alone.
    counter_.Apply(report);
    FuzzCheck(Within(counter_.ButtonState(), 0, 3), "the button state holds only left and right");
    const platform::MouseReading reading = counter_.Take();
    FuzzCheck(Within(reading.verticalMickeys, -kMouseCounterLimit, kMouseCounterLimit), "the mickeys stay 16-bit");
  }

  platform::KeyDecoder decoder_;
  platform::MouseMotionCounter counter_;
  std::size_t bytesOwed_ = 0;
};

}  // namespace

void FuzzKeyDecoder(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // An input shorter than its declared schedule gives what it has: with size 3 and a declared
  // length of 7, the schedule is 2 bytes and the stream is empty.
  const std::size_t scheduleLength = std::min<std::size_t>(data[0] & kScheduleLengthMask, size - 1);
  const std::uint8_t* schedule = data + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1 + scheduleLength),
                                size - 1 - scheduleLength);
  DecoderRun run((data[0] & kExtraSequencesBit) != 0);
  std::size_t at = 0;
  for (std::size_t chunk = 0; at < stream.size(); ++chunk) {
    const int step = scheduleLength == 0 ? 0 : schedule[chunk % scheduleLength];
    // A schedule byte of 0x32 feeds 3 bytes, then times out, then takes. The length is at least 1,
    // so each pass moves on and the loop ends.
    const std::size_t length =
        scheduleLength == 0 ? stream.size() : static_cast<std::size_t>(step & kChunkLengthMask) + 1;
    run.Feed(stream.substr(at, length));
    at += std::min(length, stream.size() - at);
    // The timeout comes before the take, so that what it releases can be taken in the same step.
    if ((step & kTimeOutBit) != 0) run.TimeOut();
    if ((step & kTakeBit) != 0) run.TakeAll();
    if ((step & kForgetBit) != 0) run.ForgetPointer();
  }
  run.TimeOut();
  run.TakeAll();
}

}  // namespace kinreach::fuzz
