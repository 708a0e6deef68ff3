// The narrow interface through which everything above the platform layer
// reaches the keyboard, the mouse, the speaker, the printer and the end of
// the program. The screen is in screen.h, the files in dos_files.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/key_codes.h"

namespace kinreach::platform {

KeyCode TakeKey();
KeyCode TakeKeyAtOnce();
KeyCode TakeKeyOrCharacter(char32_t& character);
std::int64_t Milliseconds();
bool MousePresent();
void SetMouseReporting(bool on);
MouseReading TakeMouseMotion();
int MouseButtonState();
MousePointer MousePointerCell();
int RowsInView();
void DiscardTypedKeys();
void Beep();
void Refresh();
bool PrintLine(std::string_view cp437Line, std::string& error);
bool EndPrintJob(std::string& error);
[[noreturn]] void FatalStop(std::string_view message);
// A fatal stop for a file that cannot be used: "<action> <name> (<Linux
// path>): <error>", as in "Cannot open A:INDIV2.DAT (/home/ann/INDIV2.DAT):
// No such file or directory".
[[noreturn]] void FatalFileFailure(std::string_view action, std::string_view dosName, std::string_view error);

}  // namespace kinreach::platform
