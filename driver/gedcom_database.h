// A GEDCOM file opened as the database: read whole and imported by the
// importer's own code (the same RIN rule, the same losses) into a database
// held in memory; nothing is written beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"

namespace kinreach::driver {

struct GedcomDatabase {
  std::optional<paf::Database> database;
  // What the import did, one line each: how the RINs were given, what the
  // database could not hold, and how much was read. Shown once, before the
  // dialogue; nothing of it is repeated later.
  std::vector<std::string> summary;
};

// Whether a location names a GEDCOM file: it ends in ".ged" in any letter
// case.
bool IsGedcomLocation(std::string_view location);

// Reads the GEDCOM file at `linuxPath`. Its database's directory, to which
// the default report file's name is appended, is `dosDirectory`, the folder
// that holds the file. False, with `error` the whole message ("cannot read
// PATH: REASON", "PATH: WHAT WAS REFUSED"), for a file that cannot be read
// or imported.
bool OpenGedcomDatabase(const std::string& linuxPath, std::string dosDirectory, GedcomDatabase& opened,
                        std::string& error);

// The same for a GEDCOM file typed at the location prompt (a DOS name, in
// code page 437), its folder the database directory: empty when it is
// read, otherwise why not, naming the file as typed, for ShowRefusal.
std::string OpenTypedGedcom(std::string_view dosName, GedcomDatabase& opened);

// Shows a refusal on the message row and waits for a key; one longer than
// the row's room beside "Hit <Enter>" goes on over the row under it, so
// that a GEDCOM file's refusal is read whole.
void ShowRefusal(std::string_view refusal);

// Shows the import's summary on a cleared screen in the colours in force,
// with "Hit <Enter>" below it at (row, column), and waits for a key: a
// GEDCOM file typed at the prompt is read once the screen is taken over.
void ShowGedcomSummary(const GedcomDatabase& opened, int promptRow, int promptColumn);

}  // namespace kinreach::driver
