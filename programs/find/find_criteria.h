// What kinreach-find looks for: names, a sex, dates and a place, all of
// which an individual must have to be listed. Texts are code page 437 and
// compared as the search form compares them; the criteria are made from the
// command line's texts once they are in that code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"
#include "paf/individual_file.h"
#include "paf/packed_date.h"

namespace kinreach::programs {

// A typed name or place level: the whole text, or with a trailing "*" the
// beginning of one. Either way the first 16 characters count, with the
// letters that have both cases in code page 437 folded to capitals.
struct NamePattern {
  std::string text;  // without the "*"
  bool prefix = false;

  // Whether the entry's text is named. A prefix names no empty text, so
  // "*" stands for any name at all.
  bool Agrees(std::string_view entryText) const;
};

NamePattern ReadNamePattern(std::string_view typed);

// A typed date: a bare year ("1850") agrees with every date of that year,
// whatever its qualifier, day, month or second year; any other date agrees
// with the same packed date only.
struct DatePattern {
  int year = 0;  // a bare year, or 0
  paf::PackedDate date{};

  bool Agrees(const paf::PackedDate& recorded) const;
};

// False, with `error` saying why, for an empty text or one that is no date.
bool ReadDatePattern(std::string_view typed, DatePattern& pattern, std::string& error);

// False, with `error` saying why, for anything but M or F in either case.
bool ReadSex(std::string_view typed, char& sex, std::string& error);

struct FindCriteria {
  std::optional<NamePattern> surname;
  std::optional<NamePattern> given;  // any of the three given names
  char sex = 0;                      // 'M', 'F', or 0 for either
  std::optional<DatePattern> born, christened, died;
  std::optional<NamePattern> place;  // any level of any event's place

  bool Empty() const { return !surname && !given && sex == 0 && !born && !christened && !died && !place; }
};

// Whether the individual has all that the criteria ask for; its names and
// places are read from the database. A deleted record never matches.
bool CriteriaMatch(const FindCriteria& criteria, const paf::IndividualRecord& record, paf::Database& database);

// The RINs that match, in order, from 1 to the highest RIN or the last
// record the file reaches, whichever comes first.
std::vector<paf::Rin> FindIndividuals(paf::Database& database, paf::Rin highestRin, const FindCriteria& criteria);

}  // namespace kinreach::programs
