// The names and the title of an INDI record as those of the individual: the
// surname and the first three given names of its first NAME; as its title,
// the first of its TITL lines, that name's prefix and its suffix. The other
// names, given names and titles are losses of the record.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "dbwriter/database_writer.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_record_losses.h"

namespace kinreach::gedcom {

// Puts the names and title of `individual`, and as `shownName` the first
// NAME as the file writes it, without its slashes, in UTF-8; empty for none.
// The texts' room is used again.
void PutNamesAndTitle(const std::vector<GedcomLine>& lines, std::size_t record, RecordLosses& losses,
                      dbwriter::IndividualSpec& individual, std::string& shownName);

}  // namespace kinreach::gedcom
