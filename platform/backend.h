// What differs between running in a real terminal and running under the
// tests: where keys and mouse motion come from, where the shown page goes,
// how the printer, the error tone and a fatal stop are carried out. The
// screen model (screen.h) and the files (dos_files.h) are shared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/key_codes.h"
#include "platform/screen.h"

namespace kinreach::platform {

struct MouseReading {
  int horizontalMickeys = 0;  // positive to the right
  int verticalMickeys = 0;    // positive downwards
};

// The screen cell under the mouse pointer, 1-based, when the terminal has
// reported one since mouse reporting was switched on.
struct MousePointer {
  bool known = false;
  int row = 0;
  int column = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The next key, or 0 when none is waiting. When nothing is waiting the
  // backend may sleep on its input for a short while (at most 20 ms) so
  // that polling loops do not burn the processor.
  virtual KeyCode TakeKey() = 0;
  // The next key, or 0 at once when none is waiting: for work that looks
  // for a key between steps and must not be held up by the look.
  virtual KeyCode TakeKeyAtOnce() = 0;
  // As TakeKey, but a character key whose character code page 437 lacks,
  // which TakeKey passes over, comes as kKeyUnheldCharacter with the
  // character in `character`: for the prompts that take a file's name.
  virtual KeyCode TakeKeyOrCharacter(char32_t& character) = 0;

  // Milliseconds on a clock that never goes back, from a start of its own;
  // for measuring how long work has taken, not for the time of day.
  virtual std::int64_t Milliseconds() = 0;

  virtual bool MousePresent() = 0;
  // Switches the terminal's mouse reporting; on only while a menu waits.
  virtual void SetMouseReporting(bool on) = 0;
  // Motion counted since the previous reading; the reading clears it.
  virtual MouseReading TakeMouseMotion() = 0;
  // Bit 0: left button down, bit 1: right button down.
  virtual int MouseButtonState() = 0;
  virtual MousePointer MousePointerCell() { return {}; }

  // How many of the screen's rows the user sees: all 25, or 24 in a window
  // one row short, which leaves one out (window_rows.h).
  virtual int RowsInView() { return kScreenRows; }

  // Throws away the keys typed so far and not yet taken, so that keys typed
  // during a long piece of work do not answer the prompt that follows it.
  virtual void DiscardTypedKeys() {}

  virtual void Beep() = 0;

  // Shows the screen as it stands, during work that keeps the program from
  // waiting for input (a long count); a backend may skip calls that come
  // too soon after the last.
  virtual void Refresh() {}

  // One print job: lines go out as they come, EndPrintJob closes the job.
  // On failure the functions give false and fill `error`.
  virtual bool PrintLine(std::string_view cp437Line, std::string& error) = 0;
  virtual bool EndPrintJob(std::string& error) = 0;

  // Ends the program: the terminal is restored, the message written to
  // standard error, and the program exits with status 1.
  [[noreturn]] virtual void FatalStop(std::string_view message) = 0;
};

// The backend in force; the program installs one before it draws anything.
void InstallBackend(Backend* backend);
Backend& CurrentBackend();

}  // namespace kinreach::platform
