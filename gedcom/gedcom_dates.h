// GEDCOM dates as the typed dates (dbwriter/typed_date.h) the database writer
// packs. The packed date holds one day, month and year, a dual year and one
// of the qualifiers before, about and after; what it cannot hold is refused.
#pragma once

#include <string>
#include <string_view>

#include "paf/packed_date.h"

namespace kinreach::gedcom {

// Gives in `typedDate`:
//   "12 MAR 1850", "MAR 1850", "1850", "1750/51"  as they stand;
//   ABT, EST and CAL                              as ABT;
//   BEF and AFT                                   as they stand;
//   "INT 12 MAR 1850 (phrase)"                    the date, without the phrase;
//   "@#DGREGORIAN@ ...", "GREGORIAN ..."          the date, without the calendar.
// An empty or blank date gives true and an empty text. False, with an empty
// text, for what cannot be packed: ranges and periods (BET x AND y, FROM x
// TO y, FROM x, TO y), date phrases "(...)", dates of other calendars
// (@#DJULIAN@ ..., JULIAN ...), B.C. and BCE dates, years after 4095 and text that is no date.
// `packed` is the typed date packed as the writer packs it, four zero bytes
// for none.
bool GedcomDateToTyped(std::string_view gedcomDate, std::string& typedDate, paf::PackedDate& packed);

}  // namespace kinreach::gedcom
