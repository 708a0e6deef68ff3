// The packed dates of the individual record as GEDCOM writes dates: the
// qualifiers BEF, ABT and AFT, months as JAN to DEC, a dual year as
// "1750/51". The importer (gedcom/gedcom_dates.h) reads each date written
// here back to the same packed date where the date is one it reads.
#pragma once

#include <string>

#include "paf/packed_date.h"

namespace kinreach::gedcom {

// The GEDCOM versions the export writes: 5.5.1 and 7.0.
enum class ExportVersion { V551, V70 };

// An event's DATE value and, for GEDCOM 7.0, its PHRASE: the date as a
// person reads it where 7.0 has no form for it. Both empty: no date.
struct GedcomDateText {
  std::string date;
  std::string phrase;  // empty: no PHRASE line
};

// The date of a packed date:
//   "ABT 12 MAR 1850", "MAR 1850", "1850"      as the fields hold them;
//   "17 FEB 1731/32"                           a dual year in 5.5.1; in 7.0
//                                              "17 FEB 1731" with the phrase
//                                              "17 Feb 1731/32";
//   "12 1850"                                  a day without a month, as the
//                                              importer reads it back;
//   "(STILLBORN)", "(12 Mar)"                  a status word, or a day or
//                                              month without a year, as a
//                                              date phrase; in 7.0 an empty
//                                              date with the phrase;
//   ""                                         no date, and a month code
//                                              without a word.
// A qualifier without a year is not written, as the display shows none.
GedcomDateText ExportedDate(const paf::PackedDate& date, ExportVersion version);

}  // namespace kinreach::gedcom
