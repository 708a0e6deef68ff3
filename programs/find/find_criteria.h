// What kinreach-find looks for: names, a sex, dates and a place, all of
// which an individual must have to be listed. Texts are code page 437 and
// compared as the search form compares them; the criteria are made from the
// command line's texts once they are in that code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbwriter/database_writer.h"
#include "paf/database.h"
#include "paf/date_pattern.h"
#include "paf/individual_file.h"
#include "paf/name_file.h"

namespace kinreach::programs {

// Names and places are paf::NamePatterns, dates paf::DatePatterns: the
// search form's own rules.

// False, with `error` saying why, for an empty text or one that is no date.
bool ReadDatePattern(std::string_view typed, paf::DatePattern& pattern, std::string& error);

// False, with `error` saying why, for anything but M or F in either case.
bool ReadSex(std::string_view typed, char& sex, std::string& error);

struct FindCriteria {
  std::optional<paf::NamePattern> surname;
  std::optional<paf::NamePattern> given;  // any of the three given names
  char sex = 0;                           // 'M', 'F', or 0 for either
  std::optional<paf::DatePattern> born, christened, died;
  std::optional<paf::NamePattern> place;  // any level of any event's place

  bool Empty() const { return !surname && !given && sex == 0 && !born && !christened && !died && !place; }
  // Whether they ask for names, a sex, or dates and places.
  bool AskNames() const { return surname || given; }
  bool AskSex() const { return sex != 0; }
  bool AskEvents() const { return born || christened || died || place; }
};

// Whether the individual has all that the criteria ask for; its names and
// places are read from the database. A deleted record never matches.
bool CriteriaMatch(const FindCriteria& criteria, const paf::IndividualRecord& record, paf::Database& database);

// The same for an individual as the importer describes it (a GEDCOM file
// read as a tree): its names in code page 437, its dates and places as
// texts.
bool CriteriaMatch(const FindCriteria& criteria, const dbwriter::IndividualSpec& individual);
// The same for the sex, the names, or the dates and places alone, for a
// description made a part at a time; each true when nothing of its part is
// asked for.
bool SexMatches(const FindCriteria& criteria, const dbwriter::IndividualSpec& individual);
bool NamesMatch(const FindCriteria& criteria, const dbwriter::IndividualSpec& individual);
bool EventsMatch(const FindCriteria& criteria, const dbwriter::IndividualSpec& individual);

// The RINs that match, in order, from 1 to the highest RIN or the last
// record the file reaches, whichever comes first.
std::vector<paf::Rin> FindIndividuals(paf::Database& database, paf::Rin highestRin, const FindCriteria& criteria);

}  // namespace kinreach::programs
