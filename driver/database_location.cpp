#include "driver/database_location.h"

#include <string_view>

#include "driver/line_input.h"
#include "driver/menus.h"
#include "ui/colour_roles.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

constexpr std::string_view kDriveADirectory = "A:";
constexpr std::string_view kDriveBDirectory = "B:";
constexpr std::string_view kPafDataDirectory = "C:\\PAF\\DATA\\";
constexpr char kFolderSeparator = '\\';

constexpr int kPromptColumn = 25;
constexpr std::string_view kPrompt = "Location of PAF database: ";

std::string AskTypedLocation() {
  ui::UseColours(ui::ColourRole::Plain);
  ui::WriteAt(ui::kQuestionRow, kPromptColumn, kPrompt);
  return DirectoryFromLocation(ReadLine());
}

std::string DirectoryForChoice(std::int16_t choice) {
  switch (choice) {
    case location::kDriveA:
      return std::string(kDriveADirectory);
    case location::kDriveB:
      return std::string(kDriveBDirectory);
    case location::kPafData:
      return std::string(kPafDataDirectory);
    default:  // "Other", or Esc
      return AskTypedLocation();
  }
}

}  // namespace

std::string DirectoryFromLocation(std::string location) {
  if (location.empty() || location.back() != kFolderSeparator) location.push_back(kFolderSeparator);
  return location;
}

std::string AskDatabaseDirectory() {
  int openWindows = 0;
  const std::string directory = DirectoryForChoice(OpenMenu(Menu::DatabaseLocation, openWindows));
  CloseAllWindows(openWindows);
  return directory;
}

}  // namespace kinreach::driver
