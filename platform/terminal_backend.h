// The backend for a real terminal, through ncursesw: the shown page drawn
// with the PC colours and code-page-437 glyphs, keys decoded to PC key codes,
// mouse reporting, the bell, and the terminal restored on every way out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace kinreach::platform {

class TerminalBackend : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;  // restores the terminal

  // Takes over the terminal: alternate screen, raw mode, signal handlers
  // that restore it. False, with `error`, when there is no usable terminal.
  bool Start(std::string& error);
  // Gives the terminal back as it was; safe to call more than once.
  void Stop();

  KeyCode TakeKey() override;
  bool MousePresent() override;
  void SetMouseReporting(bool on) override;
  MouseReading TakeMouseMotion() override;
  int MouseButtonState() override;
  void Beep() override;
  bool PrintLine(std::string_view cp437Line, std::string& error) override;
  bool EndPrintJob(std::string& error) override;
  [[noreturn]] void FatalStop(std::string_view message) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kinreach::platform
