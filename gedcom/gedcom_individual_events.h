// The birth, christening, death and burial of an INDI record as those of
// the individual, each with its date packed and its place in four levels.
// An event comes from the first of its lines that holds a date or a place,
// and a christening from a baptism where there is none; the further ones,
// the dates the database cannot hold and the place levels cut are losses of
// the record.
#pragma once

#include <cstddef>
#include <vector>

#include "dbwriter/database_writer.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_record_losses.h"

namespace kinreach::gedcom {

// Puts the four events of `individual`, whatever they held, the room of
// their texts used again.
void PutEvents(const std::vector<GedcomLine>& lines, std::size_t record, RecordLosses& losses,
               dbwriter::IndividualSpec& individual);

}  // namespace kinreach::gedcom
