#include "search/individual_display.h"

namespace kinreach::search {

// The display needs the name file and the date codec, which are not built
// yet; until then the form stays empty.
void ShowIndividual(std::string_view, int, int, const paf::IndividualRecord&) {}

}  // namespace kinreach::search
