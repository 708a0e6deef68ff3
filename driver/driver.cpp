#include "driver/driver.h"

#include "driver/database_location.h"
#include "driver/driver_state.h"
#include "driver/generation_count.h"
#include "driver/help_screen.h"
#include "driver/menus.h"
#include "driver/report.h"
#include "driver/report_file.h"
#include "driver/starting_individual.h"
#include "driver/title_screen.h"
#include "paf/individual_file.h"
#include "platform/folder_lock.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "ui/colour_roles.h"
#include "ui/key_wait.h"
#include "ui/moussubs.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

constexpr int kHelpPromptRow = 24;
constexpr int kHelpPromptColumn = 33;
constexpr std::string_view kBusyFolder = "Another count is running in this database folder.";

void StartUp(DriverState& state, std::string_view directory) {
  platform::SetTextMode();
  ui::UseColours(ui::ColourRole::Plain);
  platform::ClearScreen();
  DrawTitleScreen();
  ui::UseColours(ui::ColourRole::Plain);
  std::int16_t mouseStatus = 0;
  ui::MouseReset(mouseStatus);
  if (directory.empty()) {
    state.database.emplace(AskDatabaseDirectory());
  } else {
    platform::Refresh();  // the title screen shows before the first menu replaces it
    state.database.emplace(std::string(directory));
  }
  state.highestRin = paf::ReadHighestRin(*state.database);
}

void ShowHelp() {
  ui::UseColours(ui::ColourRole::Normal);
  ShowHelpScreen();
  ui::UseColours(ui::ColourRole::Message);
  ui::WriteAt(kHelpPromptRow, kHelpPromptColumn, ui::kHitEnter);
  ui::WaitKeyCode();
  ui::UseColours(ui::ColourRole::Normal);
}

// The output-destination menu, and for a file its name. False when the
// user will not replace an existing file: the pass ends there.
bool ChooseOutput(DriverState& state) {
  const std::int16_t choice = OpenMenu(Menu::OutputDestination, state.openWindows);
  const bool chosen = choice == kPrinterAndScreen || choice == kFileAndScreen;
  state.outputDestination = chosen ? choice : kScreenOnly;  // "Cancel" and Esc: the screen only
  if (state.outputDestination != kFileAndScreen) return true;
  return OpenReportFile(state.database->Directory(), state.reportFile);
}

void RunReport(DriverState& state) {
  CloseTopWindow(state.openWindows);
  ui::UseColours(ui::ColourRole::Normal);
  platform::ClearScreen();
  WriteReportHeading(*state.database, state.startRin, state.record, state.outputDestination, state.reportFile);
  CountGenerations(*state.database, state.highestRin, state.startRin, state.record, state.outputDestination,
                   state.reportFile, state.plan);
  CloseReportFile(state.reportFile);
}

// The list files have fixed names in the database folder, so one count at a
// time may have them: the lock is held from before the first is written
// until they are deleted after the final key.
bool LockFolderForCount(const DriverState& state, platform::FolderLock& lock) {
  if (lock.TryLock(state.database->Directory())) return true;
  ui::ShowMessageAndWait(ui::kMessageRow, kBusyFolder);
  return false;
}

void ReportOnStartingIndividual(DriverState& state) {
  if (!CheckStartingIndividual(state)) return;
  platform::FolderLock countLock;
  if (!LockFolderForCount(state, countLock)) return;
  if (!ChooseOutput(state)) return;
  RunReport(state);
}

// One pass from the "Identify Starting Individual" menu; false when the
// user leaves the program.
bool RunPass(DriverState& state) {
  CloseAllWindows(state.openWindows);
  ui::UseColours(ui::ColourRole::Normal);
  platform::ClearScreen();
  switch (OpenMenu(Menu::StartingIndividual, state.openWindows)) {
    case starting::kKnowRin:
      if (IdentifyByRin(state)) ReportOnStartingIndividual(state);
      return true;
    case starting::kDoNotKnowRin:
      if (IdentifyBySearch(state)) ReportOnStartingIndividual(state);
      return true;
    case starting::kHelpScreen:
      ShowHelp();
      return true;
    default:  // "Return to System", or Esc
      return false;
  }
}

}  // namespace

void RunKinreach(std::string_view directory) {
  DriverState state;
  StartUp(state, directory);
  while (RunPass(state)) {
  }
  state.database.reset();
  ui::UseColours(ui::ColourRole::Normal);
  platform::ClearScreen();
}

}  // namespace kinreach::driver
