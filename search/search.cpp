#include "search/search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "paf/date_pattern.h"
#include "paf/name_file.h"
#include "paf/packed_date.h"
#include "platform/letter_case.h"
#include "platform/platform.h"
#include "platform/print_form.h"
#include "platform/screen.h"
#include "search/field_editor.h"
#include "search/form_layout.h"
#include "search/individual_display.h"
#include "search/record_fields.h"
#include "search/search_form.h"
#include "ui/colour_roles.h"
#include "ui/key_wait.h"
#include "ui/screen_text.h"

namespace kinreach::search {
namespace {

constexpr int kPromptBlanks = 60;
constexpr int kMatchQuestionBlanks = 46;
constexpr int kHintRow = ui::kKeyLineRow;
constexpr int kSearchHintColumn = 1;
constexpr int kQuitHintColumn = 15;

constexpr std::string_view kSearchHint = "F1 - Search";
constexpr std::string_view kQuitHint = "F2 - Quit";
constexpr std::string_view kQuitQuestion = "Are you sure? (Y/N)";
constexpr std::string_view kSearching = "Searching ...";
constexpr std::string_view kMatchQuestionHead = "RIN =";
constexpr std::string_view kMatchQuestionTail = " Is this the match? (Y/N)";
constexpr std::string_view kContinueQuestion = "Continue with the search? (Y/N)";
constexpr std::string_view kContinueAnswer = " Y";
constexpr std::string_view kDateRefusal = "Date not understood.";
constexpr std::string_view kNameNotFound = "Name not found in NAME2.DAT.";

constexpr paf::Rin kFirstRin = 1;
constexpr paf::Rin kStoppedResult = -1;
constexpr paf::PackedDate kNoDate{};

// What one field of the form asks for: the text as the editor left it and
// the criterion made from it, the name numbers of the entries the text
// names (in order, for the scan to look up), a sex code or a date (none,
// empty or no pattern for none). A field left with F2 skips its check, so
// its text may not be what its criterion was made from until it is checked
// again.
struct Criterion {
  std::string text;
  paf::NameNumbers nameNumbers;
  std::optional<paf::DatePattern> date;
  bool checked = true;
};

using SearchCriteria = std::array<Criterion, kFormFieldCount>;

struct Search {
  paf::Database& database;
  SearchCriteria criteria;
  PendingErase pendingErase;
  FieldClick click;

  Criterion& Of(int field) { return criteria[static_cast<std::size_t>(field - 1)]; }
};

// --- The form ---------------------------------------------------------------

void DrawFormWithHints() {
  ui::UseColours(ui::ColourRole::FormLabel);
  DrawSearchForm();
  ui::UseColours(ui::ColourRole::Message);
  ui::WriteAt(kHintRow, kSearchHintColumn, kSearchHint);
  ui::WriteAt(kHintRow, kQuitHintColumn, kQuitHint);
  ui::UseColours(ui::ColourRole::Normal);
}

// Edits the field from `offset` characters in.
ExitCode EditFormField(Search& search, int field, int offset) {
  const FormField& place = Field(field);
  ui::UseColours(ui::ColourRole::FormField);
  platform::PlaceCursor(place.inputRow, place.inputColumn);
  ExitCode exitCode = exitNext;
  EditField(search.Of(field).text, exitCode, place.width, search.pendingErase, search.click, offset);
  return exitCode;
}

// A message of the form's prompt row, in the colours in force, that the
// next key takes away.
void TellAndWait(std::string_view message) {
  ui::ShowMessageAndWait(ui::kMessageRow, message, ui::ColourRole::FormField);
  ui::WriteBlanks(ui::kMessageRow, kPromptBlanks);
}

// A name or place, or with a trailing "*" the beginning of one, is
// refused, and the user told so, when the name file has no entry it names.
bool CheckNameNumbers(paf::Database& database, Criterion& criterion) {
  criterion.nameNumbers.clear();
  if (criterion.text.empty()) return true;
  criterion.nameNumbers = paf::FindName(database, paf::ReadNamePattern(criterion.text));
  std::ranges::sort(criterion.nameNumbers);
  if (criterion.nameNumbers.empty()) TellAndWait(kNameNotFound);
  return !criterion.nameNumbers.empty();
}

// A single letter other than M and F is refused, silently; any other
// character, and no character, stand.
bool CheckSex(Criterion& criterion) {
  criterion.text = platform::InAsciiCapitals(criterion.text);
  if (criterion.text.size() != 1) return true;
  const char code = criterion.text[0];
  return code < 'A' || code > 'Z' || code == 'M' || code == 'F';
}

// A bare year stands for every date of that year; any other date is
// encoded, and one that cannot be is refused. An encoding of four zero
// bytes asks for no date.
bool CheckDate(Criterion& criterion) {
  criterion.date.reset();
  if (criterion.text.empty()) return true;
  paf::DatePattern pattern;
  std::string error;
  if (paf::IsBareYear(criterion.text) ? !paf::ReadBareYear(criterion.text, pattern, error)
                                      : !paf::DateTextEncodable(criterion.text)) {
    TellAndWait(kDateRefusal);
    return false;
  }
  if (pattern.year == 0) pattern.date = paf::EncodeDate(criterion.text);
  if (pattern.year != 0 || pattern.date != kNoDate) criterion.date = pattern;
  return true;
}

// Makes the field's criterion from its text; false when the text is refused
// and the field is to be edited again.
bool CheckField(Search& search, int field) {
  Criterion& criterion = search.Of(field);
  switch (Field(field).kind) {
    case FieldKind::Name:
    case FieldKind::Place:
      criterion.checked = CheckNameNumbers(search.database, criterion);
      break;
    case FieldKind::Sex:
      criterion.checked = CheckSex(criterion);
      break;
    case FieldKind::Date:
      criterion.checked = CheckDate(criterion);
      break;
  }
  return criterion.checked;
}

// Fields left with F2 are checked before a scan, so that the scan looks for
// what the form shows. The first one refused, or 0.
int FirstRefusedUncheckedField(Search& search) {
  for (int field = 1; field <= kFormFieldCount; ++field) {
    if (!search.Of(field).checked && !CheckField(search, field)) return field;
  }
  return 0;
}

bool ConfirmQuit() {
  for (;;) {
    ui::WriteAt(ui::kMessageRow, 1, kQuitQuestion);
    const platform::KeyCode key = ui::WaitKeyCode();
    if (ui::KeyIsAnswer(key, ui::kYes)) return true;
    if (ui::KeyIsAnswer(key, ui::kNo)) {
      ui::WriteBlanks(ui::kMessageRow, kPromptBlanks);
      return false;
    }
  }
}

enum class FormOutcome { Scan, Quit };

// A click on a field leaves the field being edited as Tab does, but for
// the field clicked, where it was clicked.
FormOutcome FillForm(Search& search) {
  int field = 1;
  int offset = 0;
  for (;;) {
    const ExitCode exitCode = EditFormField(search, field, offset);
    offset = 0;
    if (exitCode == exitQuit) {
      search.Of(field).checked = false;
      ui::UseColours(ui::ColourRole::Normal);
      if (ConfirmQuit()) return FormOutcome::Quit;
      field = 1;
      continue;
    }
    if (!CheckField(search, field)) continue;
    if (exitCode == exitClick) {
      field = search.click.field;
      offset = search.click.offset;
      continue;
    }
    if (exitCode != exitSearch) {
      field = FieldAfterExit(field, exitCode);
      continue;
    }
    const int refused = FirstRefusedUncheckedField(search);
    if (refused == 0) return FormOutcome::Scan;
    field = refused;
  }
}

// --- The scan ---------------------------------------------------------------

// A typed name stands for every entry it names, whatever the case of its
// letters there; a beginning for every entry that begins so.
bool NameAgrees(const Criterion& criterion, std::int16_t nameNumber) {
  const paf::NameNumbers& numbers = criterion.nameNumbers;
  return numbers.empty() || std::ranges::binary_search(numbers, nameNumber);
}

bool FieldAgrees(const Criterion& criterion, FieldKind kind, const paf::IndividualRecord& record, int field) {
  switch (kind) {
    case FieldKind::Name:
    case FieldKind::Place:
      return NameAgrees(criterion, NameNumberOf(record, field));
    case FieldKind::Sex:
      return criterion.text.empty() || criterion.text == SexOf(record);
    case FieldKind::Date:
      return !criterion.date || criterion.date->Agrees(DateOf(record, field));
  }
  return true;
}

bool Matches(const SearchCriteria& criteria, const paf::IndividualRecord& record) {
  for (int field = 1; field <= kFormFieldCount; ++field) {
    if (!FieldAgrees(criteria[static_cast<std::size_t>(field - 1)], Field(field).kind, record, field)) return false;
  }
  return true;
}

enum class Answer { Accept, Continue, Stop };

// Shows a matching individual and asks whether it is the one, and if not,
// whether to go on.
Answer OfferCandidate(Search& search, paf::Rin rin, const paf::IndividualRecord& record) {
  ui::UseColours(ui::ColourRole::FormLabel);
  DrawSearchForm();
  ShowIndividual(search.database, record);
  ui::UseColours(ui::ColourRole::Message);
  ui::WriteAt(ui::kMessageRow, 1,
              std::string(kMatchQuestionHead) + platform::PrintForm(rin) + std::string(kMatchQuestionTail));
  ui::UseColours(ui::ColourRole::Normal);
  if (ui::WaitYesOrNo()) return Answer::Accept;

  ui::WriteBlanks(ui::kMessageRow, kMatchQuestionBlanks);
  ui::UseColours(ui::ColourRole::Message);
  ui::WriteAt(ui::kMessageRow, 1, kContinueQuestion);
  ui::UseColours(ui::ColourRole::Normal);
  if (!ui::WaitYesOrNo()) return Answer::Stop;
  ui::WriteAt(ui::kMessageRow, 1 + static_cast<int>(kContinueQuestion.size()), kContinueAnswer);
  return Answer::Continue;
}

// Every RIN from the first to the highest, deleted ones too, in order.
void ScanIndividuals(Search& search, paf::Rin& result, paf::IndividualRecord& record) {
  ui::UseColours(ui::ColourRole::Normal);
  ui::WriteAt(ui::kMessageRow, 1, kSearching);
  const paf::DatabaseOperation scan(search.database);
  // A damaged header may promise far more RINs than the file holds; records
  // past its end hold nobody, and reading them could take minutes.
  const paf::Rin lastRin = std::min(paf::ReadHighestRin(search.database), paf::LastRinInFile(search.database));
  for (paf::Rin rin = kFirstRin; rin <= lastRin; ++rin) {
    paf::ReadIndividual(search.database, rin, record);
    if (!Matches(search.criteria, record)) continue;
    switch (OfferCandidate(search, rin, record)) {
      case Answer::Accept:
        result = rin;
        return;
      case Answer::Stop:
        result = kStoppedResult;
        return;
      case Answer::Continue:
        break;
    }
  }
}

}  // namespace

void SearchIndividual(paf::Database& database, paf::Rin& result, paf::IndividualRecord& record) {
  Search search{database, {}, {}, {}};
  DrawFormWithHints();
  // The terminal reports the mouse while the form is filled, for a click on
  // a field; it gives the terminal its own selection back for the scan.
  platform::SetMouseReporting(true);
  const FormOutcome outcome = FillForm(search);
  platform::SetMouseReporting(false);
  if (outcome == FormOutcome::Quit) {
    result = kStoppedResult;
    return;
  }
  ScanIndividuals(search, result, record);
}

}  // namespace kinreach::search
