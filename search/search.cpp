#include "search/search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "driver/answers.h"
#include "driver/capitals.h"
#include "driver/key_wait.h"
#include "driver/print_form.h"
#include "driver/screen_text.h"
#include "paf/database_file.h"
#include "paf/name_file.h"
#include "paf/packed_date.h"
#include "platform/screen.h"
#include "search/field_editor.h"
#include "search/form_layout.h"
#include "search/individual_display.h"
#include "search/record_fields.h"
#include "search/search_form.h"

namespace kinreach::search {
namespace {

constexpr int kPromptRow = 23;
constexpr int kPromptBlanks = 60;
constexpr int kMatchQuestionBlanks = 46;
constexpr int kHintRow = 25;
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
constexpr std::string_view kDateRefusal = "Date not understood.  Hit <Enter>";

constexpr paf::Rin kFirstRin = 1;
constexpr paf::Rin kStoppedResult = -1;
constexpr paf::PackedDate kNoDate{};

struct Colours {
  int normalFore;
  int normalBack;
  int messageFore;
  int messageBack;

  void Normal() const { platform::SetColours(normalFore, normalBack); }
  void Message() const { platform::SetColours(messageFore, messageBack); }
};

// What one field of the form asks for: the text as the editor left it and
// the criterion made from it, the name numbers of the entries the text
// names, a sex code or a packed date (none, empty or four zero bytes for
// none). A field left with F2 skips its check, so its text may not be what
// its criterion was made from until it is checked again.
struct Criterion {
  std::string text;
  paf::NameNumbers nameNumbers;
  paf::PackedDate date = kNoDate;
  bool checked = true;
};

using SearchCriteria = std::array<Criterion, kFormFieldCount>;

struct Search {
  std::string_view directory;
  Colours colours;
  SearchCriteria criteria;

  Criterion& Of(int field) { return criteria[static_cast<std::size_t>(field - 1)]; }
};

// --- The form ---------------------------------------------------------------

void DrawFormWithHints(const Colours& colours) {
  colours.Normal();
  DrawSearchForm();
  colours.Message();
  driver::WriteAt(kHintRow, kSearchHintColumn, kSearchHint);
  driver::WriteAt(kHintRow, kQuitHintColumn, kQuitHint);
  colours.Normal();
}

ExitCode EditFormField(Search& search, int field) {
  const FormField& place = Field(field);
  search.colours.Normal();
  platform::PlaceCursor(place.inputRow, place.inputColumn);
  ExitCode exitCode = exitNext;
  EditField(search.Of(field).text, exitCode, place.width);
  return exitCode;
}

// A name or place is refused when the name file lacks it; the lookup has
// told the user so already.
bool CheckNameNumbers(std::string_view directory, Criterion& criterion) {
  criterion.nameNumbers.clear();
  if (criterion.text.empty()) return true;
  criterion.nameNumbers = paf::FindName(directory, criterion.text);
  return !criterion.nameNumbers.empty();
}

// A single letter other than M and F is refused, silently; any other
// character, and no character, stand.
bool CheckSex(Criterion& criterion) {
  criterion.text = driver::InCapitals(criterion.text);
  if (criterion.text.size() != 1) return true;
  const char code = criterion.text[0];
  return code < 'A' || code > 'Z' || code == 'M' || code == 'F';
}

void RefuseDate() {
  driver::WriteAt(kPromptRow, 1, kDateRefusal);
  driver::WaitKeyCode();
  driver::WriteBlanks(kPromptRow, kPromptBlanks);
}

bool CheckDate(Criterion& criterion) {
  if (criterion.text.empty()) {
    criterion.date = kNoDate;
    return true;
  }
  if (!paf::DateTextEncodable(criterion.text)) {
    RefuseDate();
    return false;
  }
  criterion.date = paf::EncodeDate(criterion.text);
  return true;
}

// Makes the field's criterion from its text; false when the text is refused
// and the field is to be edited again.
bool CheckField(Search& search, int field) {
  Criterion& criterion = search.Of(field);
  switch (Field(field).kind) {
    case FieldKind::Name:
    case FieldKind::Place:
      criterion.checked = CheckNameNumbers(search.directory, criterion);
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
    driver::WriteAt(kPromptRow, 1, kQuitQuestion);
    const platform::KeyCode key = driver::WaitKeyCode();
    if (driver::KeyIsAnswer(key, driver::kYes)) return true;
    if (driver::KeyIsAnswer(key, driver::kNo)) {
      driver::WriteBlanks(kPromptRow, kPromptBlanks);
      return false;
    }
  }
}

enum class FormOutcome { Scan, Quit };

FormOutcome FillForm(Search& search) {
  int field = 1;
  for (;;) {
    const ExitCode exitCode = EditFormField(search, field);
    if (exitCode == exitQuit) {
      search.Of(field).checked = false;
      search.colours.Normal();
      if (ConfirmQuit()) return FormOutcome::Quit;
      field = 1;
      continue;
    }
    if (!CheckField(search, field)) continue;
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
// letters there.
bool NameAgrees(const Criterion& criterion, std::int16_t nameNumber) {
  const paf::NameNumbers& numbers = criterion.nameNumbers;
  return numbers.empty() || std::ranges::find(numbers, nameNumber) != numbers.end();
}

bool FieldAgrees(const Criterion& criterion, FieldKind kind, const paf::IndividualRecord& record, int field) {
  switch (kind) {
    case FieldKind::Name:
    case FieldKind::Place:
      return NameAgrees(criterion, NameNumberOf(record, field));
    case FieldKind::Sex:
      return criterion.text.empty() || criterion.text == SexOf(record);
    case FieldKind::Date:
      return criterion.date == kNoDate || criterion.date == DateOf(record, field);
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
Answer OfferCandidate(const Search& search, paf::Rin rin, const paf::IndividualRecord& record) {
  const Colours& colours = search.colours;
  colours.Normal();
  DrawSearchForm();
  ShowIndividual(search.directory, colours.normalFore, colours.normalBack, record);
  colours.Message();
  driver::WriteAt(kPromptRow, 1, std::string(kMatchQuestionHead) + driver::PrintForm(rin) + std::string(kMatchQuestionTail));
  colours.Normal();
  if (driver::WaitYesOrNo()) return Answer::Accept;

  driver::WriteBlanks(kPromptRow, kMatchQuestionBlanks);
  colours.Message();
  driver::WriteAt(kPromptRow, 1, kContinueQuestion);
  colours.Normal();
  if (!driver::WaitYesOrNo()) return Answer::Stop;
  driver::WriteAt(kPromptRow, 1 + static_cast<int>(kContinueQuestion.size()), kContinueAnswer);
  return Answer::Continue;
}

// Every RIN from the first to the highest, deleted ones too, in order.
void ScanIndividuals(const Search& search, paf::Rin& result, paf::IndividualRecord& record) {
  search.colours.Normal();
  driver::WriteAt(kPromptRow, 1, kSearching);
  const paf::DatabaseKeptOpen keptOpen(search.directory);
  // A damaged header may promise far more RINs than the file holds; records
  // past its end hold nobody, and reading them could take minutes.
  const paf::Rin lastRin = std::min(paf::ReadHighestRin(search.directory), paf::LastRinInFile(search.directory));
  for (paf::Rin rin = kFirstRin; rin <= lastRin; ++rin) {
    paf::ReadIndividual(search.directory, rin, record);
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

void SearchIndividual(std::string_view directory, paf::Rin& result, int normalFore, int normalBack,
                      int messageFore, int messageBack, paf::IndividualRecord& record) {
  Search search{directory, {normalFore, normalBack, messageFore, messageBack}, {}};
  DrawFormWithHints(search.colours);
  if (FillForm(search) == FormOutcome::Quit) {
    result = kStoppedResult;
    return;
  }
  ScanIndividuals(search, result, record);
}

}  // namespace kinreach::search
