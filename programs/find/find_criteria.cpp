/*
 * Reads the criteria of a search and tests individuals against them, whether they come as database
 * records or as descriptions from the importer. A criterion that is not set lets everyone pass,
 * and those that are set must all agree. The two forms follow the same rules, but records keep
 * names and places as numbers to look up, while descriptions hold them as texts. A change to a
 * rule on one side therefore needs the same change on the other. FindIndividuals applies the
 * record form to each RIN in turn.
 */
#include "programs/find/find_criteria.h"

#include <algorithm>
#include <array>

#include "dbwriter/place_levels.h"
#include "dbwriter/typed_date.h"
#include "paf/name_file.h"
#include "platform/cp437.h"
#include "platform/decimal_number.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::programs {
namespace {

// The words of a text in capitals, one blank between them.
std::string WordsInCapitals(std::string_view text) {
  std::string joined;
  // Case and spacing fall away, so texts that differ only in these compare equal.
  for (const std::string& word : platform::SplitAtBlanks(platform::InAsciiCapitals(text))) {
    joined += (joined.empty() ? "" : " ") + word;
  }
  return joined;
}

// A date with numbers in it is read whole, each word a qualifier, a day, a
// month or a year of digits only; one without is a month or a status word
// alone, as the display writes it.
bool ReadExactDate(std::string_view text, paf::PackedDate& date, std::string& error) {
  if (std::ranges::any_of(text, platform::IsDecimalDigit)) {
    // A text that parses but gives the empty date is refused too; error may then be empty, and
    // ReadDatePattern supplies the message.
    return dbwriter::ParseTypedDate(text, date, error) && date != paf::PackedDate{};
  }
  date = paf::EncodeDate(text);
  // The date is turned back into text and must give the same words, so a text of which the
  // encoding kept only a part is not accepted.
  return date != paf::PackedDate{} && WordsInCapitals(text) == WordsInCapitals(paf::DecodeDate(date));
}

// The four place levels of each event, most local first.
std::array<std::array<std::int16_t, 4>, 4> PlacesOf(const paf::IndividualRecord& r) {
  return {{{r.birthPlace1, r.birthPlace2, r.birthPlace3, r.birthPlace4},
           {r.christeningPlace1, r.christeningPlace2, r.christeningPlace3, r.christeningPlace4},
           {r.deathPlace1, r.deathPlace2, r.deathPlace3, r.deathPlace4},
           {r.burialPlace1, r.burialPlace2, r.burialPlace3, r.burialPlace4}}};
}

// An empty given name or place level names nothing: only the surname is
// compared when it is empty, so that "" finds those without one.
bool AnyNameAgrees(const paf::NamePattern& pattern, paf::Database& database,
                   std::initializer_list<std::int16_t> numbers) {
  for (const std::int16_t number : numbers) {
    // Number 0 stands for no name, so nothing is looked up for it.
    if (number == 0) continue;
    const std::string text = paf::NameText(database, number);
    if (!text.empty() && pattern.Agrees(text)) return true;
  }
  return false;
}

bool PlaceAgrees(const paf::NamePattern& pattern, const paf::IndividualRecord& record, paf::Database& database) {
  for (const auto& levels : PlacesOf(record)) {
    // One level of one event is enough, so a place pattern can agree with a burial place alone.
    if (AnyNameAgrees(pattern, database, {levels[0], levels[1], levels[2], levels[3]})) return true;
  }
  return false;
}

bool DateAgrees(const std::optional<paf::DatePattern>& pattern, const paf::PackedDate& recorded) {
  return !pattern || pattern->Agrees(recorded);
}

// The packed date of a described date; none for one that does not read.
paf::PackedDate PackedDateOf(std::string_view text) {
  paf::PackedDate date;
  std::string ignored;
  // A fresh empty date is returned, so nothing a failed parse may have left in date gets out.
  if (!dbwriter::ParseTypedDate(text, date, ignored)) return paf::PackedDate{};
  return date;
}

bool DescribedDateAgrees(const std::optional<paf::DatePattern>& pattern, std::string_view text) {
  // The text is parsed only when a pattern asks for it.
  return !pattern || pattern->Agrees(PackedDateOf(text));
}

bool AnyTextAgrees(const paf::NamePattern& pattern, std::initializer_list<const std::string*> texts) {
  for (const std::string* text : texts) {
    if (!text->empty() && pattern.Agrees(*text)) return true;
  }
  return false;
}

bool DescribedPlaceAgrees(const paf::NamePattern& pattern, const dbwriter::IndividualSpec& individual) {
  for (const dbwriter::EventSpec* event : {&individual.birth, &individual.christening, &individual.death,
                                           &individual.burial}) {
    dbwriter::PlaceLevelViews levels;
    std::string ignored;
    // A place that is empty or cannot be split passes over this event only; the other events can
    // still agree.
    if (event->place.empty() || !dbwriter::SplitPlace(event->place, levels, ignored)) continue;
    for (const std::string_view level : levels) {
      if (!level.empty() && pattern.Agrees(level)) return true;
    }
  }
  return false;
}

}  // namespace

bool ReadDatePattern(std::string_view typed, paf::DatePattern& pattern, std::string& error) {
  const std::string_view text = platform::TrimBlanks(typed);
  // Clears what an earlier reading may have left, since the same pattern can be handed in again.
  pattern = paf::DatePattern{};
  // Must be empty before the reading: the test further down takes an empty error to mean that no
  // reason was given.
  error.clear();
  // A bare year is tried first, because its digits would otherwise send it to the parser for whole
  // dates.
  if (paf::IsBareYear(text)) return paf::ReadBareYear(text, pattern, error);
  if (!ReadExactDate(text, pattern.date, error)) {
    if (error.empty()) error = "\"" + std::string(typed) + "\" is no date";
    return false;
  }
  return true;
}

bool ReadSex(std::string_view typed, char& sex, std::string& error) {
  const std::string text = platform::InCp437Capitals(platform::TrimBlanks(typed));
  if (text != "M" && text != "F") {
    error = "the sex is M or F, not \"" + std::string(typed) + "\"";
    return false;
  }
  // Set only on success and in capitals, so "f" gives 'F' and a refused text leaves the caller's
  // value alone.
  sex = text[0];
  return true;
}

// The tests on the record's own fields come first, so a record that fails them costs no name
// lookups.
bool CriteriaMatch(const FindCriteria& criteria, const paf::IndividualRecord& record, paf::Database& database) {
  if (record.IsDeleted()) return false;
  if (criteria.sex != 0 && record.sex[0] != criteria.sex) return false;
  if (!DateAgrees(criteria.born, record.birthDate) || !DateAgrees(criteria.christened, record.christeningDate) ||
      !DateAgrees(criteria.died, record.deathDate)) {
    return false;
  }
  // Unlike the given names, an empty surname is still handed to the pattern.
  if (criteria.surname && !criteria.surname->Agrees(paf::NameText(database, record.surname))) return false;
  if (criteria.given && !AnyNameAgrees(*criteria.given, database, {record.given1, record.given2, record.given3})) {
    return false;
  }
  return !criteria.place || PlaceAgrees(*criteria.place, record, database);
}

bool CriteriaMatch(const FindCriteria& criteria, const dbwriter::IndividualSpec& individual) {
  // Made of the three part tests, so a caller that checks the parts one at a time reaches the same
  // answer.
  return SexMatches(criteria, individual) && EventsMatch(criteria, individual) && NamesMatch(criteria, individual);
}

bool SexMatches(const FindCriteria& criteria, const dbwriter::IndividualSpec& individual) {
  return criteria.sex == 0 || individual.sex == criteria.sex;
}

bool NamesMatch(const FindCriteria& criteria, const dbwriter::IndividualSpec& individual) {
  if (criteria.surname && !criteria.surname->Agrees(individual.surname)) return false;
  return !criteria.given ||
         AnyTextAgrees(*criteria.given, {&individual.given1, &individual.given2, &individual.given3});
}

bool EventsMatch(const FindCriteria& criteria, const dbwriter::IndividualSpec& individual) {
  // A described date that is missing or does not read reaches the pattern as the empty date,
  // rather than being refused here.
  if (!DescribedDateAgrees(criteria.born, individual.birth.date) ||
      !DescribedDateAgrees(criteria.christened, individual.christening.date) ||
      !DescribedDateAgrees(criteria.died, individual.death.date)) {
    return false;
  }
  return !criteria.place || DescribedPlaceAgrees(*criteria.place, individual);
}

std::vector<paf::Rin> FindIndividuals(paf::Database& database, paf::Rin highestRin, const FindCriteria& criteria) {
  std::vector<paf::Rin> found;
  // Kept in scope for the whole scan, so that all the reads below fall within one database
  // operation.
  const paf::DatabaseOperation scan(database);
  // A damaged header may promise far more RINs than the file holds.
  const paf::Rin lastRin = std::min(highestRin, paf::LastRinInFile(database));
  paf::IndividualRecord record;
  // RINs start at 1 and the last one is included; with a last RIN of 0 the loop does not run and
  // the list is empty.
  for (paf::Rin rin = 1; rin <= lastRin; ++rin) {
    // The one record is used again for each RIN, so nothing may hold on to it past its turn.
    paf::ReadIndividual(database, rin, record);
    if (CriteriaMatch(criteria, record, database)) found.push_back(rin);
  }
  return found;
}

}  // namespace kinreach::programs
