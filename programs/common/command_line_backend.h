// The platform backend of the command-line programs: no screen, no keys and
// no printer. A database file that cannot be read ends the program as it
// ends the interactive one, with exit status 1 and the message on standard
// error, after the program's name.
#pragma once

#include <string>
#include <string_view>

#include "platform/backend.h"

namespace kinreach::programs {

class CommandLineBackend : public platform::Backend {
 public:
  explicit CommandLineBackend(std::string program) : program_(std::move(program)) {}

  platform::KeyCode TakeKey() override { return platform::kNoKey; }
  platform::KeyCode TakeKeyAtOnce() override { return platform::kNoKey; }
  std::int64_t Milliseconds() override { return 0; }
  bool MousePresent() override { return false; }
  void SetMouseReporting(bool) override {}
  platform::MouseReading TakeMouseMotion() override { return {}; }
  int MouseButtonState() override { return 0; }
  void Beep() override {}
  bool PrintLine(std::string_view, std::string& error) override;
  bool EndPrintJob(std::string& error) override;
  [[noreturn]] void FatalStop(std::string_view message) override;

 private:
  std::string program_;
};

}  // namespace kinreach::programs
