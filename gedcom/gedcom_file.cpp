#include "gedcom/gedcom_file.h"

#include <new>
#include <string_view>

#include "dbwriter/database_writer.h"
#include "platform/letter_case.h"
#include "platform/whole_file.h"

namespace kinreach::gedcom {
namespace {

constexpr std::string_view kGedcomExtension = ".GED";

bool ReadAndImport(const std::string& path, GedcomImport& imported, paf::DatabaseBytes& files,
                   std::string& error) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, platform::kMostInputBytes, bytes, error)) {
    error = "cannot read " + path + ": " + error;
    return false;
  }
  if (!ImportGedcom(bytes, imported, error) || !dbwriter::DatabaseFileBytes(imported.database, files, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

bool IsGedcomPath(const std::string& path) {
  return path.size() > kGedcomExtension.size() &&
         platform::InAsciiCapitals(path.substr(path.size() - kGedcomExtension.size())) == kGedcomExtension;
}

bool ReadGedcomFile(const std::string& path, GedcomImport& imported, paf::DatabaseBytes& files,
                    std::string& error) {
  try {
    return ReadAndImport(path, imported, files, error);
  } catch (const std::bad_alloc&) {
    // What was read and built so far has been given back by now.
    imported = GedcomImport{};
    files = paf::DatabaseBytes{};
    error = path + ": not enough memory to read it";
    return false;
  }
}

}  // namespace kinreach::gedcom
