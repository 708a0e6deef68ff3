#include "search/search.h"

namespace kinreach::search {

// The search is not built yet: it accepts no individual.
void SearchIndividual(std::string_view, paf::Rin&, int, int, int, int, paf::IndividualRecord&) {}

}  // namespace kinreach::search
