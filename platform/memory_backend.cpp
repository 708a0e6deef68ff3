/*
 * Plays a queue of scripted events to the program and records what the program does. The script
 * methods append to the queue. TakeKey takes the event at its head and either hands over a key or
 * folds a mouse event into state that TakeMouseMotion, MouseButtonState and MousePointerCell
 * report later, so mouse events take effect only when the program polls for keys. The screen is
 * read back from the shown page, which the whole process shares.
 */
#include "platform/memory_backend.h"

#include <cstdlib>

#include "platform/screen.h"
#include "platform/text_blanks.h"
#include "platform/window_rows.h"

namespace kinreach::platform {

// The screen state outlives a backend, so setting the text mode here keeps one test's screen from
// showing in the next.
MemoryBackend::MemoryBackend() {
  InstallBackend(this);
  SetTextMode();
}

MemoryBackend::~MemoryBackend() { InstallBackend(nullptr); }

void MemoryBackend::Keys(std::initializer_list<KeyCode> keys) {
  for (KeyCode key : keys) Key(key);
}
void MemoryBackend::Key(KeyCode key) { script_.push_back({EventKind::Key, key, {}}); }
void MemoryBackend::Type(std::string_view cp437Text) {
  // Going through unsigned char keeps a byte such as 0x81 at 129, where a signed char would give
  // -127.
  for (char c : cp437Text) Key(static_cast<KeyCode>(static_cast<unsigned char>(c)));
}
void MemoryBackend::TypeUtf8(std::string_view utf8Text) {
  KeyDecoder decoder;  // the terminal's own reading of the bytes
  decoder.Feed(utf8Text);
  decoder.TimeOut();
  TerminalInput input;
  while (decoder.Take(input)) {
    Event event{EventKind::Key, input.key, {}};
    event.character = input.character;
    event.firstOfCharacter = input.firstOfCharacter;
    script_.push_back(std::move(event));
  }
}
void MemoryBackend::Idle(int polls) {
  for (int i = 0; i < polls; ++i) script_.push_back({EventKind::Idle, 0, {}});
}
void MemoryBackend::MouseMove(int verticalMickeys) { script_.push_back({EventKind::Motion, verticalMickeys, {}}); }
void MemoryBackend::MouseButton(int buttonState) { script_.push_back({EventKind::Buttons, buttonState, {}}); }
void MemoryBackend::MousePointerAt(int row, int column) {
  script_.push_back({EventKind::Pointer, row, {}, column});
}
void MemoryBackend::MouseWheel(int steps) { script_.push_back({EventKind::Wheel, steps, {}}); }
void MemoryBackend::Call(std::function<void()> action) { script_.push_back({EventKind::Call, 0, std::move(action)}); }

KeyCode MemoryBackend::TakeKey() {
  if (script_.empty()) throw ScriptExhausted();
  // The event leaves the queue before it is acted on, so a Call action may append events of its
  // own.
  const Event event = std::move(script_.front());
  script_.pop_front();
  switch (event.kind) {
    case EventKind::Key:
      ++keysTaken_;
      // A caller that asks for plain keys sees a character code page 437 lacks as an empty poll.
      return event.value == kKeyUnheldCharacter ? kNoKey : static_cast<KeyCode>(event.value);
    case EventKind::Motion:
      if (mousePresent_) verticalMickeys_ += event.value;
      return kNoKey;
    case EventKind::Buttons:
      if (mousePresent_) buttons_ = event.value;
      return kNoKey;
    case EventKind::Pointer:
      if (mousePresent_ && mouseReporting_) {
        pointer_ = MousePointer{true, ScreenRowShownAt(event.value, LeftOutRow()), event.column};
      }
      return kNoKey;
    case EventKind::Wheel:
      TurnWheel(event.value);
      return kNoKey;
    case EventKind::Call:
      event.action();
      return kNoKey;
    case EventKind::Idle:
      return kNoKey;
  }
  return kNoKey;
}

void MemoryBackend::SetMouseReporting(bool on) {
  // Only a real change counts as a switch, but the pointer and the wheel start over even when the
  // value stays the same.
  if (on != mouseReporting_) ++mouseReportingSwitches_;
  mouseReporting_ = on;
  pointer_ = MousePointer{};  // the terminal reports the pointer afresh
  wheel_.Forget();
}

// SGR reports of the wheel (button 64 up, 65 down) over the screen's
// middle.
void MemoryBackend::TurnWheel(int steps) {
  // Steps of -2 feed the report of button 64 twice. The reports are decoded even while reporting
  // is off, so that none waits in the decoder to be counted later.
  const std::string report = steps < 0 ? "\x1b[<64;40;12M" : "\x1b[<65;40;12M";
  for (int step = 0; step < std::abs(steps); ++step) decoder_.Feed(report);
  TerminalInput input;
  while (decoder_.Take(input)) {
    if (mousePresent_ && mouseReporting_ && input.kind == TerminalInput::Kind::Mouse) wheel_.Apply(input.mouse);
  }
}

// A character code page 437 lacks comes whole with the first of its keys;
// the rest of them are passed over.
KeyCode MemoryBackend::TakeKeyOrCharacter(char32_t& character) {
  // Keys passed over still add to keysTaken_. With anything else at the head, TakeKey decides and
  // `character` stays as it was.
  while (!script_.empty() && script_.front().kind == EventKind::Key && script_.front().character != 0) {
    const Event event = std::move(script_.front());
    script_.pop_front();
    ++keysTaken_;
    if (event.firstOfCharacter) {
      character = event.character;
      return kKeyUnheldCharacter;
    }
  }
  return TakeKey();
}

void MemoryBackend::DiscardTypedKeys() {
  while (!script_.empty() && script_.front().kind == EventKind::Key) {
    script_.pop_front();
    ++keysDiscarded_;
  }
}

MouseReading MemoryBackend::TakeMouseMotion() {
  MouseReading reading{0, verticalMickeys_ + wheel_.Take().verticalMickeys};
  verticalMickeys_ = 0;
  return reading;
}

bool MemoryBackend::PrintLine(std::string_view cp437Line, std::string& error) {
  // An error set by FailPrinter refuses the line before it is recorded; setting an empty one lets
  // printing work again.
  if (!printerError_.empty()) {
    error = printerError_;
    return false;
  }
  printed_.emplace_back(cp437Line);
  return true;
}

bool MemoryBackend::EndPrintJob(std::string& error) {
  if (!printerError_.empty()) {
    error = printerError_;
    return false;
  }
  ++printJobsEnded_;
  return true;
}

void MemoryBackend::FatalStop(std::string_view message) { throw FatalStopped(std::string(message)); }

std::string MemoryBackend::ShownRow(int row) { return RowText(ShownPage(), row); }

std::string MemoryBackend::ShownText(int row, int column, std::size_t length) {
  // Columns count from 1. The text is cut at the row's end, so column 79 with length 5 gives 2
  // characters; a column below 1 or above 81 makes substr throw.
  return ShownRow(row).substr(static_cast<std::size_t>(column - 1), length);
}

std::string MemoryBackend::ShownScreen() {
  std::string screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    screen += TrimTrailingBlanks(ShownRow(row), kSpaceOnly);
    if (row < kScreenRows) screen += '\n';
  }
  return screen;
}

int MemoryBackend::LeftOutRow() const { return windowRows_ < kScreenRows ? ShownPageLeftOutRow() : 0; }

std::string MemoryBackend::WindowScreen() const {
  const int leftOut = LeftOutRow();
  std::string screen;
  for (int row = 1; row <= windowRows_; ++row) {
    screen += TrimTrailingBlanks(ShownRow(ScreenRowShownAt(row, leftOut)), kSpaceOnly);
    if (row < windowRows_) screen += '\n';
  }
  return screen;
}

}  // namespace kinreach::platform
