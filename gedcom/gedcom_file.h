// A GEDCOM file read whole and imported, with the bytes of the database
// files it makes: what kinreach-import writes, and what the interactive
// program reads in memory.
#pragma once

#include <string>
#include <string_view>

#include "gedcom/gedcom_import.h"
#include "paf/database.h"

namespace kinreach::gedcom {

// True when the path names a GEDCOM file: it ends in ".ged" in any letter
// case.
bool IsGedcomPath(const std::string& path);

// Why a file that needs more memory than the program can have is refused,
// after its path and ": ".
inline constexpr std::string_view kNotEnoughMemory = "not enough memory to read it";

// Reads and imports the GEDCOM file at `path`. False, with `error` the
// whole message ("cannot read PATH: REASON", "PATH: WHAT WAS REFUSED", or
// "PATH: not enough memory to read it"), for a file that cannot be read,
// one the import or the database refuses, and one that needs more memory
// than the program can have.
bool ReadGedcomFile(const std::string& path, GedcomImport& imported, paf::DatabaseBytes& files,
                    std::string& error);

// The same for the file's text, read or viewed already, which the caller
// keeps until this returns. `counts`: CountRecords of the text, when the
// caller has counted it already.
bool ImportGedcomBytes(const std::string& path, std::string_view text, GedcomImport& imported,
                       paf::DatabaseBytes& files, std::string& error, const RecordCounts* counts = nullptr);

}  // namespace kinreach::gedcom
