/*
 * Settles which individual a count starts from and whether it can start there. IdentifyByRin and
 * IdentifyBySearch put the choice into the shared DriverState as startRin; CheckStartingIndividual
 * then works from that RIN, so one of them must have succeeded before it. On the way it fills in
 * the record, the pedigree and the plan, which stay in the state even when a later check refuses.
 */
#include "driver/starting_individual.h"

#include <string>
#include <string_view>
#include <vector>

#include "ancestry/ancestry_loop.h"
#include "ancestry/count_plan.h"
#include "driver/disk_space.h"
#include "driver/line_input.h"
#include "driver/list_files.h"
#include "driver/whole_number.h"
#include "paf/individual_file.h"
#include "platform/platform.h"
#include "platform/print_form.h"
#include "platform/screen.h"
#include "search/individual_display.h"
#include "search/search.h"
#include "search/search_form.h"
#include "ui/colour_roles.h"
#include "ui/key_wait.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

constexpr int kRinQuestionRow = 20;
constexpr std::string_view kRinQuestion = "Which RIN";
constexpr std::string_view kQuestionEnd = "? ";


constexpr paf::Rin kFirstRin = 1;

// Asks until the entry is a whole number.
paf::Rin AskRinNumber() {
  for (;;) {
    ui::UseColours(ui::ColourRole::Normal);
    ui::WriteAt(kRinQuestionRow, 1, kRinQuestion);
    platform::WriteText(kQuestionEnd);
    paf::Rin rin = 0;
    // An entry that is no whole number beeps, and its row is blanked before the question is
    // written again. The range is left to the caller.
    if (ParseWholeNumber(ReadLine(), rin)) return rin;
    platform::Beep();
    ui::WriteBlanks(kRinQuestionRow, platform::kScreenColumns);
  }
}

std::string RangeMessage(paf::Rin highestRin) {
  return "RINs must be between" + platform::PrintForm(kFirstRin) + "and" + platform::PrintForm(highestRin) + ".";
}

// The form is drawn before the individual, whose data are shown on it. The record is read into the
// state, replacing the one held there.
void ShowOnForm(DriverState& state) {
  search::DrawSearchForm();
  paf::ReadIndividual(*state.database, state.startRin, state.record);
  search::ShowIndividual(*state.database, state.record);
}

bool ConfirmIndividual(paf::Rin rin) {
  ui::WriteMessage(ui::kMessageRow, "RIN =" + platform::PrintForm(rin) + " Is this the individual? (Y/N)");
  const bool accepted = ui::WaitYesOrNo();
  ui::UseColours(ui::ColourRole::Normal);
  return accepted;
}

// The message takes the place of the confirmation question on its row.
void Refuse(std::string_view text) { ui::ShowMessageAndWait(ui::kMessageRow, text); }

}  // namespace

bool IdentifyByRin(DriverState& state) {
  const paf::Rin rin = AskRinNumber();
  // A RIN out of range is refused before it reaches the state, so startRin keeps its old value and
  // no record is read for it. After a "no" to the confirmation, startRin does hold the refused
  // RIN; only the result tells the two apart.
  if (rin < kFirstRin || rin > state.highestRin) {
    ui::ShowMessageAndWait(ui::kQuestionRow, RangeMessage(state.highestRin));
    return false;
  }
  state.startRin = rin;
  ShowOnForm(state);
  return ConfirmIndividual(state.startRin);
}

bool IdentifyBySearch(DriverState& state) {
  // Zeroed first, so that a 0 after the search means that nothing was found. A negative value also
  // gives false, but without the message.
  state.startRin = 0;
  search::SearchIndividual(*state.database, state.startRin, state.record);
  if (state.startRin > 0) return true;
  if (state.startRin == 0) ui::ShowMessageAndWait(ui::kMessageRow, "No match found.");
  return false;
}

bool CheckStartingIndividual(DriverState& state) {
  paf::ReadIndividual(*state.database, state.startRin, state.record);
  if (state.record.IsDeleted()) {
    Refuse("Individual record is deleted.");
    return false;
  }
  // This looks only at the link. A marriage whose partners both fail IsParent still passes here.
  if (state.record.parentMarriage == 0) {
    Refuse("Individual has no parents.");
    return false;
  }
  // Replaces the pedigree of an earlier choice. It must stand before the loop check and the plan,
  // which both read it.
  state.pedigree.emplace(*state.database, state.highestRin, state.startRin);
  // Looping ancestry would never give an empty generation.
  const std::vector<ancestry::Individual> loop = ancestry::AncestryLoop(*state.pedigree, state.startRin);
  if (!loop.empty()) {
    Refuse("Ancestry loops: RIN" + platform::PrintForm(loop.back()) + "is its own ancestor.");
    return false;
  }
  // Every list file stays until the final key: they must all fit.
  state.plan = ancestry::PlanCount(*state.pedigree, state.startRin);
  const std::string listFiles = ListFilesFileSystem(state.database->Directory(), state.listFilesApart);
  // The refusal text is itself the result of the check: empty means that the list files fit.
  if (const std::string refusal = DiskRefusal(state.plan, listFiles); !refusal.empty()) {
    Refuse(refusal);
    return false;
  }
  return true;
}

}  // namespace kinreach::driver
