// One individual's names, sex, dates and places written into the drawn form.
#pragma once

#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::search {

// The texts are written in the form fields' colours.
void ShowIndividual(paf::Database& database, const paf::IndividualRecord& record);

}  // namespace kinreach::search
