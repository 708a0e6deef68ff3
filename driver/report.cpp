#include "driver/report.h"

namespace kinreach::driver {

// The report lines are not written yet; the heading comes with the count.
void WriteReportHeading(std::string_view, paf::Rin, const paf::IndividualRecord&, std::int16_t,
                        platform::TextFileWriter&) {}

}  // namespace kinreach::driver
