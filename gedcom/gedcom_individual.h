// One INDI record as the database writer's description of an individual:
// its names and title, its sex, and its birth, christening, death and
// burial. Its RIN and its parents' marriage come from the family graph.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dbwriter/database_writer.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_record_losses.h"

namespace kinreach::gedcom {

struct IndividualFields {
  dbwriter::IndividualSpec individual;  // without its RIN and parents' marriage
  std::string shownName;  // the first NAME as the file writes it, without its slashes, in UTF-8, every character kept
};

IndividualFields DescribeIndividual(const std::vector<GedcomLine>& lines, std::size_t record, RecordLosses& losses);

// The sex of a SEX line's value: M or F from its first letter, any case
// ("Male", "f"); otherwise a blank. A record's sex is that of its first
// SEX line.
char SexCode(std::string_view value);

// The parts of a record that a description takes.
struct IndividualParts {
  bool names = true;   // the names and the title
  bool sex = true;
  bool events = true;  // the birth, christening, death and burial
};

// Puts the parts asked for of `fields` from the record, whatever they held
// before, leaving the others as they are: what a search needs first, and
// the rest of what it shows only for the individuals it finds. The room of
// the texts is used again, so that one `fields` describes record after
// record without making its texts anew.
void DescribeIndividualParts(const std::vector<GedcomLine>& lines, std::size_t record, RecordLosses& losses,
                             IndividualParts parts, IndividualFields& fields);

}  // namespace kinreach::gedcom
