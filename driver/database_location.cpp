#include "driver/database_location.h"

#include <string_view>

#include "driver/line_input.h"
#include "driver/menus.h"
#include "paf/file_names.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "ui/colour_roles.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

constexpr std::string_view kDriveADirectory = "A:";
constexpr std::string_view kDriveBDirectory = "B:";
constexpr std::string_view kPafDataDirectory = "C:\\PAF\\DATA\\";
constexpr std::string_view kPafDataLocation = "C:\\PAF\\DATA";

constexpr int kPromptColumn = 25;
constexpr std::string_view kPrompt = "Location of PAF database: ";
constexpr std::string_view kNoFolder = "There is no folder ";
constexpr std::string_view kThereIsNo = "There is no ";
constexpr std::string_view kCannotOpen = "Cannot open ";

// A location as the user gave it (a name as the program holds it, shown by
// NameOnScreen), and the database directory it makes.
struct Location {
  std::string written;
  std::string directory;
};

Location AskTypedLocation() {
  ui::UseColours(ui::ColourRole::Plain);
  ui::WriteAt(ui::kQuestionRow, kPromptColumn, kPrompt);
  const TypedLine typed = ReadNameLine();
  std::string directory = DirectoryFromLocation(typed);
  // An empty line stands for the root it gives.
  return {typed.cp437.empty() ? directory : platform::TypedName(typed.cp437, typed.utf8), directory};
}

Location LocationForChoice(std::int16_t choice) {
  switch (choice) {
    case location::kDriveA:
      return {std::string(kDriveADirectory), std::string(kDriveADirectory)};
    case location::kDriveB:
      return {std::string(kDriveBDirectory), std::string(kDriveBDirectory)};
    case location::kPafData:
      return {std::string(kPafDataLocation), std::string(kPafDataDirectory)};
    default:  // "Other", or Esc
      return AskTypedLocation();
  }
}

// Why the location does not hold a database the program can open; empty
// when it does. Every file of the database is tried, so that a folder that
// lacks one is refused here and not at the first individual shown.
std::string DatabaseRefusal(const Location& location) {
  const std::string shown = platform::NameOnScreen(location.written);
  if (!platform::FolderExists(location.directory)) return ui::MessageNaming(kNoFolder, shown, ".");
  for (std::string_view name : paf::kDatabaseFileNames) {
    const std::string dosName = location.directory + std::string(name);
    if (!platform::FileExists(dosName)) {
      return ui::MessageNaming(std::string(kThereIsNo) + std::string(name) + " in ", shown, ".");
    }
    platform::RecordFile file;
    std::string error;
    if (!file.Open(dosName, error)) {
      return ui::MessageNaming(kCannotOpen, platform::NameOnScreen(dosName), ": " + error + ".");
    }
  }
  return {};
}

}  // namespace

std::string DirectoryFromLocation(const TypedLine& location) {
  if (platform::BeginsAsLinuxPath(location.cp437)) return platform::LinuxDirectory(location.utf8);
  return platform::DosDirectory(location.cp437);
}

std::string DirectoryFromLocation(std::string location) {
  return DirectoryFromLocation(TypedLine{location, platform::Cp437ToUtf8(location)});
}

std::string AskDatabaseDirectory(GedcomDatabase& gedcom) {
  for (;;) {
    int openWindows = 0;
    const Location location = LocationForChoice(OpenMenu(Menu::DatabaseLocation, openWindows));
    const std::string refusal = IsGedcomLocation(location.written) ? OpenTypedGedcom(location.written, gedcom)
                                                                   : DatabaseRefusal(location);
    // The message stands in the menu's window, so the title screen is
    // clean when the menu comes back.
    if (!refusal.empty()) ShowRefusal(refusal);
    CloseAllWindows(openWindows);
    if (refusal.empty()) return gedcom.database ? gedcom.database->Directory() : location.directory;
  }
}

}  // namespace kinreach::driver
