// The in-memory backend the tests drive the program with: a script of keys
// and mouse events, the printer and the error tone captured, a fatal stop
// turned into an exception the test can catch. A script that runs out while
// the program still waits for input throws ScriptExhausted, so a test fails
// at once instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/key_decoder.h"

namespace kinreach::platform {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited for input") {}
};

struct FatalStopped : std::runtime_error {
  explicit FatalStopped(std::string message) : std::runtime_error(message) {}
};

class MemoryBackend : public Backend {
 public:
  // Installs itself and sets the text mode afresh; the destructor uninstalls.
  MemoryBackend();
  ~MemoryBackend() override;

  // Script. Events are taken in order; a mouse event or an idle poll makes
  // one TakeKey call give 0.
  void Keys(std::initializer_list<KeyCode> keys);
  void Key(KeyCode key);
  void Type(std::string_view cp437Text);  // one key per character
  // UTF-8 text, as a terminal sends it: the keys the key decoder gives for
  // its characters, those code page 437 lacks among them.
  void TypeUtf8(std::string_view utf8Text);
  void Idle(int polls = 1);
  void MouseMove(int verticalMickeys);
  void MouseButton(int buttonState);  // bit 0 left, bit 1 right
  // Turns of the wheel, `steps` down positive, sent as a terminal reports
  // them and decoded and counted as the terminal backend does: they count
  // only while mouse reporting is on.
  void MouseWheel(int steps);
  // The pointer now over that cell of the window, as a terminal reports it:
  // in a window one row short, the row is the window's, taken through the
  // row it leaves out when the event comes.
  void MousePointerAt(int row, int column);
  // Runs `action` when the program polls at this point of the script (to look
  // at files while the program waits for a key); the poll gives 0.
  void Call(std::function<void()> action);
  bool ScriptDone() const { return script_.empty(); }
  std::size_t EventsLeft() const { return script_.size(); }

  // The clock starts at 0 and moves only when the test moves it: by
  // AdvanceClock, and by the step (0 unless set) at every reading, which
  // moves it before it is read.
  void AdvanceClock(std::int64_t ms) { clockMs_ += ms; }
  void SetClockStep(std::int64_t ms) { clockStepMs_ = ms; }

  void SetMousePresent(bool present) { mousePresent_ = present; }
  // The window's rows: 25, or 24 for a window one row short of the screen.
  void SetWindowRows(int rows) { windowRows_ = rows; }
  void FailPrinter(std::string error) { printerError_ = std::move(error); }

  // What the program did.
  const std::vector<std::string>& PrintedLines() const { return printed_; }
  int PrintJobsEnded() const { return printJobsEnded_; }
  int Beeps() const { return beeps_; }
  bool MouseReportingOn() const { return mouseReporting_; }
  int MouseReportingSwitches() const { return mouseReportingSwitches_; }
  int KeysTaken() const { return keysTaken_; }
  int KeysDiscarded() const { return keysDiscarded_; }

  // The shown page, as text.
  static std::string ShownRow(int row);  // 80 characters
  static std::string ShownText(int row, int column, std::size_t length);
  static std::string ShownScreen();  // 25 rows joined by "\n", trailing blanks cut
  // What the window shows: its rows joined by "\n", trailing blanks cut.
  std::string WindowScreen() const;

  KeyCode TakeKey() override;
  // Takes the next event of the script as TakeKey does: the script holds
  // no waiting.
  KeyCode TakeKeyAtOnce() override { return TakeKey(); }
  KeyCode TakeKeyOrCharacter(char32_t& character) override;
  std::int64_t Milliseconds() override { return clockMs_ += clockStepMs_; }
  bool MousePresent() override { return mousePresent_; }
  void SetMouseReporting(bool on) override;
  MouseReading TakeMouseMotion() override;
  int MouseButtonState() override { return buttons_; }
  MousePointer MousePointerCell() override { return pointer_; }
  int RowsInView() override { return windowRows_; }
  // The keys at the head of the script count as typed ahead: they are
  // dropped, up to the first event that is not a key.
  void DiscardTypedKeys() override;
  void Beep() override { ++beeps_; }
  bool PrintLine(std::string_view cp437Line, std::string& error) override;
  bool EndPrintJob(std::string& error) override;
  [[noreturn]] void FatalStop(std::string_view message) override;

 private:
  enum class EventKind { Key, Idle, Motion, Buttons, Pointer, Wheel, Call };
  struct Event {
    EventKind kind;
    int value;
    std::function<void()> action;
    int column = 0;
    char32_t character = 0;  // a key's, as TerminalInput has it
    bool firstOfCharacter = false;
  };
  int LeftOutRow() const;  // 0 when the window shows every row
  void TurnWheel(int steps);

  std::deque<Event> script_;
  bool mousePresent_ = true;
  int windowRows_ = kScreenRows;
  bool mouseReporting_ = false;
  int mouseReportingSwitches_ = 0;
  int verticalMickeys_ = 0;
  KeyDecoder decoder_;
  MouseMotionCounter wheel_;
  int buttons_ = 0;
  MousePointer pointer_;
  int beeps_ = 0;
  int keysTaken_ = 0;
  int keysDiscarded_ = 0;
  std::vector<std::string> printed_;
  int printJobsEnded_ = 0;
  std::string printerError_;
  std::int64_t clockMs_ = 0;
  std::int64_t clockStepMs_ = 0;
};

}  // namespace kinreach::platform
