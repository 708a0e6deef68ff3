/*
 * Passes each platform call on to the one backend installed at the time, so that callers need not
 * know which it is. InstallBackend must run before the first call. Fatal stops do more than pass
 * on: they clear away the registered files first, and FatalFileFailure builds its message and ends
 * in FatalStop.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/removal_on_exit.h"

namespace kinreach::platform {
namespace {
// Not owned: whoever installs a backend keeps it alive until another one, or nullptr, takes its
// place.
Backend* installed = nullptr;
}

void InstallBackend(Backend* backend) { installed = backend; }

Backend& CurrentBackend() {
  if (installed == nullptr) {
    std::fputs("kinreach: no platform backend installed\n", stderr);
    std::abort();
  }
  return *installed;
}

KeyCode TakeKey() { return CurrentBackend().TakeKey(); }
KeyCode TakeKeyAtOnce() { return CurrentBackend().TakeKeyAtOnce(); }
KeyCode TakeKeyOrCharacter(char32_t& character) { return CurrentBackend().TakeKeyOrCharacter(character); }
std::int64_t Milliseconds() { return CurrentBackend().Milliseconds(); }
bool MousePresent() { return CurrentBackend().MousePresent(); }
void SetMouseReporting(bool on) { CurrentBackend().SetMouseReporting(on); }
MouseReading TakeMouseMotion() { return CurrentBackend().TakeMouseMotion(); }
int MouseButtonState() { return CurrentBackend().MouseButtonState(); }
MousePointer MousePointerCell() { return CurrentBackend().MousePointerCell(); }
int RowsInView() { return CurrentBackend().RowsInView(); }
void DiscardTypedKeys() { CurrentBackend().DiscardTypedKeys(); }
void Beep() { CurrentBackend().Beep(); }
void Refresh() { CurrentBackend().Refresh(); }
bool PrintLine(std::string_view cp437Line, std::string& error) {
  return CurrentBackend().PrintLine(cp437Line, error);
}
bool EndPrintJob(std::string& error) { return CurrentBackend().EndPrintJob(error); }
// The files go first because nothing after the backend's stop runs, whether it ends the program or
// throws. Forgetting them keeps a later stop in the same process from deleting those paths again.
void FatalStop(std::string_view message) {
  RemoveRegisteredFiles();  // a count's list files do not outlive it
  ForgetRemovals();
  CurrentBackend().FatalStop(message);
  std::abort();  // a backend's FatalStop does not come back
}

void FatalFileFailure(std::string_view action, std::string_view dosName, std::string_view error) {
  // The message goes to standard error, in UTF-8 as file names are on disk.
  const std::string name = BytesOnDisk(dosName);
  std::string message(action);
  message += ' ';
  message += name;
  const std::string linuxPath = LinuxPath(dosName);
  // The path is added only when it tells more than the name already does.
  if (linuxPath != name) message += " (" + linuxPath + ")";
  message += ": ";
  message += error;
  FatalStop(message);
}

}  // namespace kinreach::platform
