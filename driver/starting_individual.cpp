#include "driver/starting_individual.h"

#include <string>
#include <string_view>

#include "driver/answers.h"
#include "driver/generation_count.h"
#include "driver/line_input.h"
#include "driver/print_form.h"
#include "driver/screen_text.h"
#include "driver/whole_number.h"
#include "paf/individual_file.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "search/individual_display.h"
#include "search/search.h"
#include "search/search_form.h"

namespace kinreach::driver {
namespace {

constexpr int kRinQuestionRow = 20;
constexpr std::string_view kRinQuestion = "Which RIN";
constexpr std::string_view kQuestionEnd = "? ";

constexpr int kRangeMessageRow = 18;
constexpr int kConfirmRow = 23;
constexpr int kRefusalRow = 23;
constexpr int kNoMatchRow = 23;

constexpr paf::Rin kFirstRin = 1;

// Asks until the entry is a whole number.
paf::Rin AskRinNumber() {
  for (;;) {
    SetNormalColours();
    WriteAt(kRinQuestionRow, 1, kRinQuestion);
    platform::WriteText(kQuestionEnd);
    paf::Rin rin = 0;
    if (ParseWholeNumber(ReadLine(), rin)) return rin;
    platform::Beep();
    WriteBlanks(kRinQuestionRow, platform::kScreenColumns);
  }
}

std::string RangeMessage(paf::Rin highestRin) {
  return "RINs must be between" + PrintForm(kFirstRin) + "and" + PrintForm(highestRin) + ".  Hit <Enter>";
}

void ShowOnForm(DriverState& state) {
  search::DrawSearchForm();
  paf::ReadIndividual(state.directory, state.startRin, state.record);
  search::ShowIndividual(state.directory, normalFore, normalBack, state.record);
}

bool ConfirmIndividual(paf::Rin rin) {
  WriteMessage(kConfirmRow, "RIN =" + PrintForm(rin) + " Is this the individual? (Y/N)");
  const bool accepted = WaitYesOrNo();
  SetNormalColours();
  return accepted;
}

// The message takes the place of the confirmation question on its row.
void Refuse(std::string_view text) { ShowMessageAndWait(kRefusalRow, text); }

}  // namespace

bool IdentifyByRin(DriverState& state) {
  const paf::Rin rin = AskRinNumber();
  if (rin < kFirstRin || rin > state.highestRin) {
    ShowMessageAndWait(kRangeMessageRow, RangeMessage(state.highestRin));
    return false;
  }
  state.startRin = rin;
  ShowOnForm(state);
  return ConfirmIndividual(state.startRin);
}

bool IdentifyBySearch(DriverState& state) {
  state.startRin = 0;
  search::SearchIndividual(state.directory, state.startRin, normalFore, normalBack, messageFore, messageBack,
                           state.record);
  if (state.startRin > 0) return true;
  if (state.startRin == 0) ShowMessageAndWait(kNoMatchRow, "No match found.  Hit <Enter>");
  return false;
}

bool CheckStartingIndividual(DriverState& state) {
  paf::ReadIndividual(state.directory, state.startRin, state.record);
  if (state.record.IsDeleted()) {
    Refuse("Individual record is deleted.  Hit <Enter>");
    return false;
  }
  if (state.record.parentMarriage == 0) {
    Refuse("Individual has no parents.  Hit <Enter>");
    return false;
  }
  // Looping ancestry would never give an empty generation.
  const paf::Rin onLoop = FindAncestryLoop(state.directory, state.highestRin, state.startRin);
  if (onLoop != 0) {
    Refuse("Ancestry loops: RIN" + PrintForm(onLoop) + "is its own ancestor.  Hit <Enter>");
    return false;
  }
  return true;
}

}  // namespace kinreach::driver
