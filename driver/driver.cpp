#include "driver/driver.h"

#include <memory>
#include <optional>
#include <utility>

#include "driver/database_failure.h"
#include "driver/database_location.h"
#include "driver/driver_state.h"
#include "driver/generation_count.h"
#include "driver/help_screen.h"
#include "driver/menus.h"
#include "driver/report.h"
#include "driver/report_echo.h"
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
    state.database.emplace(AskDatabaseDirectory(), StopOnDatabaseFailure);
  } else {
    platform::Refresh();  // the title screen shows before the first menu replaces it
    state.database.emplace(std::string(directory), StopOnDatabaseFailure);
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

// The output-destination menu, and for a file its name; nothing when the
// user cancels or will not replace an existing file: the pass ends there,
// before a count is begun.
std::optional<ReportEcho> ChooseOutput(DriverState& state) {
  switch (OpenMenu(Menu::OutputDestination, state.openWindows)) {
    case output::kScreenOnly:
      return ReportEcho();
    case output::kPrinterAndScreen:
      return ReportEcho::ToPrinter();
    case output::kFileAndScreen: {
      auto file = std::make_unique<platform::TextFileWriter>();
      if (!OpenReportFile(state.database->Directory(), *file)) return std::nullopt;
      return ReportEcho::ToFile(std::move(file));
    }
    default:  // "Cancel" and Esc
      return std::nullopt;
  }
}

// The report, its final prompt and the user's key; the list files go after
// the key.
void RunReport(DriverState& state, ReportEcho& echo) {
  CloseTopWindow(state.openWindows);
  ui::UseColours(ui::ColourRole::Normal);
  platform::ClearScreen();
  WriteReportHeading(*state.database, state.startRin, state.record, echo);
  const CountOutcome outcome = CountGenerations(*state.database, *state.pedigree, state.plan, echo);
  WaitAtReportEnd(outcome.end);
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
  std::optional<ReportEcho> echo = ChooseOutput(state);
  if (!echo) return;
  RunReport(state, *echo);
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
