#include "driver/generation_count.h"

namespace kinreach::driver {

// The count is not built yet: nothing is counted and no report is written.
void CountGenerations(std::string_view, paf::Rin, paf::Rin, paf::IndividualRecord&, std::int16_t,
                      platform::TextFileWriter&) {}

}  // namespace kinreach::driver
