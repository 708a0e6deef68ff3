// The individual search: the form filled by the user, then every RIN from 1
// to the highest tested against the filled fields, each match offered.
#pragma once

#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::search {

// result: left as the caller set it (0) when no individual is accepted, the
// accepted RIN, or -1 when the user quits or stops the search. `record`
// holds the last individual read. The form and its fields are in the form's
// colours, the key hints and questions in the message colours.
void SearchIndividual(paf::Database& database, paf::Rin& result, paf::IndividualRecord& record);

}  // namespace kinreach::search
