#include "driver/driver.h"

#include <memory>
#include <optional>
#include <utility>

#include "driver/database_failure.h"
#include "driver/database_location.h"
#include "driver/driver_state.h"
#include "driver/gedcom_database.h"
#include "driver/generation_count.h"
#include "driver/help_screen.h"
#include "driver/list_files.h"
#include "driver/menus.h"
#include "driver/report.h"
#include "driver/report_echo.h"
#include "driver/report_file.h"
#include "driver/starting_individual.h"
#include "driver/title_screen.h"
#include "paf/individual_file.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "ui/colour_roles.h"
#include "ui/key_wait.h"
#include "ui/moussubs.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

// The prompt below a screen of text: the help screen, a GEDCOM file's
// import summary.
constexpr int kPagePromptRow = ui::kLowerMessageRow;
constexpr int kPagePromptColumn = 33;
constexpr std::string_view kBusyFolder = "Another count is running in this database folder.";
constexpr std::string_view kNoListFolder = "No folder can take the list files: ";

void ShowTitleScreen() {
  platform::SetTextMode();
  ui::KeepMessageRowsInView();
  ui::UseColours(ui::ColourRole::Plain);
  platform::ClearScreen();
  DrawTitleScreen();
  ui::UseColours(ui::ColourRole::Plain);
  std::int16_t mouseStatus = 0;
  ui::MouseReset(mouseStatus);
}

// A database held in memory, a GEDCOM file read in: its list files go to a
// private folder.
void HoldInMemory(DriverState& state, paf::Database database) {
  state.database.emplace(std::move(database));
  state.listFilesApart = true;
}

// A GEDCOM file typed at the location prompt, read once the screen is
// taken over: what the import did is shown on a screen of its own.
void UseGedcomDatabase(DriverState& state, GedcomDatabase& gedcom) {
  ui::UseColours(ui::ColourRole::Normal);
  ShowGedcomSummary(gedcom, kPagePromptRow, kPagePromptColumn);
  HoldInMemory(state, std::move(*gedcom.database));
}

void StartUp(DriverState& state, std::string_view directory) {
  ShowTitleScreen();
  if (directory.empty()) {
    GedcomDatabase gedcom;
    const std::string asked = AskDatabaseDirectory(gedcom);
    if (gedcom.database) {
      UseGedcomDatabase(state, gedcom);
    } else {
      state.database.emplace(asked, StopOnDatabaseFailure);
    }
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
  ui::WriteAt(kPagePromptRow, kPagePromptColumn, ui::kHitEnter);
  ui::WaitKeyCode();
  ui::UseColours(ui::ColourRole::Normal);
}

// The list files have fixed names in their folder, so one count at a time
// may have them: the folder is taken, and locked, when the count starts,
// from before the first is written until they are deleted after the final
// key. False, after saying why, when it cannot be had.
bool TakeListFolder(const DriverState& state, ListFolder& folder) {
  std::string error;
  switch (folder.Take(state.database->Directory(), state.listFilesApart, error)) {
    case ListFolder::Taken::Yes:
      return true;
    case ListFolder::Taken::Busy:
      ui::ShowMessageAndWait(ui::kMessageRow, kBusyFolder);
      return false;
    case ListFolder::Taken::NoFolder:
      ui::ShowMessageAndWait(ui::kMessageRow, std::string(kNoListFolder) + error + ".");
      return false;
  }
  return false;
}

// The output-destination menu, and for a file its name; nothing when the
// user cancels, when the list files' folder cannot be had, or when the user
// will not replace an existing file: the pass ends there, before a count is
// begun. The count starts once its destination is chosen, and the folder is
// taken before a report file is made, so that a refused count leaves the
// file as it was.
std::optional<ReportEcho> ChooseOutput(DriverState& state, ListFolder& folder) {
  const std::int16_t choice = OpenMenu(Menu::OutputDestination, state.openWindows);
  if (choice != output::kScreenOnly && choice != output::kPrinterAndScreen && choice != output::kFileAndScreen) {
    return std::nullopt;  // "Cancel" and Esc
  }
  if (!TakeListFolder(state, folder)) return std::nullopt;
  switch (choice) {
    case output::kPrinterAndScreen:
      return ReportEcho::ToPrinter();
    case output::kFileAndScreen: {
      auto file = std::make_unique<platform::TextFileWriter>();
      if (!OpenReportFile(state.database->Directory(), *file)) return std::nullopt;
      return ReportEcho::ToFile(std::move(file));
    }
    default:  // "Screen only"
      return ReportEcho();
  }
}

// The report, its final prompt and the user's key; the list files go after
// the key.
void RunReport(DriverState& state, const ListFolder& folder, ReportEcho& echo) {
  CloseTopWindow(state.openWindows);
  ui::UseColours(ui::ColourRole::Normal);
  platform::ClearScreen();
  WriteReportHeading(*state.database, state.startRin, state.record, echo);
  const CountOutcome outcome = CountGenerations(folder, *state.pedigree, state.plan, echo);
  WaitAtReportEnd(outcome.end, outcome.failure);
}

void ReportOnStartingIndividual(DriverState& state) {
  if (!CheckStartingIndividual(state)) return;
  ListFolder folder;
  std::optional<ReportEcho> echo = ChooseOutput(state, folder);
  if (!echo) return;
  RunReport(state, folder, *echo);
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

// The passes until the user leaves, then the screen cleared.
void RunPasses(DriverState& state) {
  while (RunPass(state)) {
  }
  state.database.reset();
  ui::UseColours(ui::ColourRole::Normal);
  platform::ClearScreen();
}

}  // namespace

void RunKinreach(std::string_view directory) {
  DriverState state;
  StartUp(state, directory);
  RunPasses(state);
}

void RunKinreach(paf::Database heldInMemory) {
  DriverState state;
  ShowTitleScreen();
  platform::Refresh();
  HoldInMemory(state, std::move(heldInMemory));
  state.highestRin = paf::ReadHighestRin(*state.database);
  RunPasses(state);
}

}  // namespace kinreach::driver
