/*
 * Reads a GEDCOM file whole, imports it and builds the database files' bytes in memory, each step
 * running only if the one before succeeded.
 */
#include "programs/common/gedcom_file.h"

#include <new>

#include "dbwriter/database_writer.h"
#include "programs/common/tool_program.h"

namespace kinreach::programs {
namespace {

bool ReadAndImport(const std::string& path, gedcom::GedcomImport& imported, paf::DatabaseBytes& files,
                   std::string& error) {
  std::string bytes;
  if (!ReadInputFile(path, kMostInputBytes, bytes, error)) {
    error = "cannot read " + path + ": " + error;
    return false;
  }
  if (!gedcom::ImportGedcom(bytes, imported, error) || !dbwriter::DatabaseFileBytes(imported.database, files, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

// Only running out of memory resets the outputs; after another failure they hold whatever the
// steps left there.
bool ReadGedcomFile(const std::string& path, gedcom::GedcomImport& imported, paf::DatabaseBytes& files,
                    std::string& error) {
  // The work is in a separate function so that its locals, the file's bytes among them, are
  // destroyed before the handler runs.
  try {
    return ReadAndImport(path, imported, files, error);
  } catch (const std::bad_alloc&) {
    // What was read and built so far has been given back by now.
    imported = gedcom::GedcomImport{};
    files = paf::DatabaseBytes{};
    error = path + ": not enough memory to read it";
    return false;
  }
}

}  // namespace kinreach::programs
