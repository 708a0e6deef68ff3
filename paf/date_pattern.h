// A date as typed to look individuals up by, in the search form and in
// kinreach-find alike: a bare year ("1850") agrees with every date of that
// year, whatever its qualifier, day, month or second year; any other date
// agrees with the same packed date only.
#pragma once

#include <string>
#include <string_view>

#include "paf/packed_date.h"

namespace kinreach::paf {

struct DatePattern {
  int year = 0;  // a bare year, or 0
  PackedDate date{};

  bool Agrees(const PackedDate& recorded) const;
};

// Whether the text, blanks around it aside, is a year alone: digits only.
bool IsBareYear(std::string_view text);

// The pattern of a bare year; false, with `error` saying why, for a year
// that is not from 1 to kLastYear.
bool ReadBareYear(std::string_view text, DatePattern& pattern, std::string& error);

}  // namespace kinreach::paf
