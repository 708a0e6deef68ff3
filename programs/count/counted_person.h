// One starting individual made ready for kinreach-count's formats once its
// analysis is done: its name and GEDCOM id, the lists asked for, made from
// its pedigree, and the names of the ancestors they show.
#pragma once

#include <string>

#include "ancestry/ancestry_analysis.h"
#include "programs/common/database_argument.h"
#include "programs/count/count_formats.h"
#include "programs/count/count_source.h"
#include "programs/count/kinship_lists.h"

namespace kinreach::programs {

// An individual's name as it is shown, in UTF-8.
std::string ShownName(CountSource& source, ancestry::Individual individual);

// The sex each individual's record gives.
SexOf SexReader(CountSource& source);

// Fills in `person`, whose analysis the source has made without a refusal.
void ListCountedPerson(CountSource& source, const DatabaseArgument& argument, const CountLists& lists,
                       ancestry::CountPrecision precision, CountedPerson& person);

}  // namespace kinreach::programs
