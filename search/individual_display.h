// One individual's names, sex, dates and places written into the drawn form.
#pragma once

#include <string_view>

#include "paf/individual_file.h"

namespace kinreach::search {

void ShowIndividual(std::string_view directory, int fore, int back, const paf::IndividualRecord& record);

}  // namespace kinreach::search
