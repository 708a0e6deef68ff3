#include "gedcom/gedcom_file.h"

#include <new>
#include <string_view>
#include <utility>

#include "platform/letter_case.h"
#include "platform/whole_file.h"

namespace kinreach::gedcom {
namespace {

constexpr std::string_view kGedcomExtension = ".GED";

// The database files of what was imported (when `read`), or the refusal of
// the file named by its path.
bool Finish(const std::string& path, bool read, GedcomImport& imported, paf::DatabaseBytes& files,
            std::string& error) {
  if (!read || !imported.database.Finish(files, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// The file is viewed where it lies rather than read into memory; the view
// is given back once the file is imported, before the database files are
// made.
bool ReadAndImport(const std::string& path, GedcomImport& imported, paf::DatabaseBytes& files,
                   std::string& error) {
  platform::WholeFileView file;
  if (!file.Open(path, platform::kMostInputBytes, error)) {
    error = "cannot read " + path + ": " + error;
    return false;
  }
  const bool read = ImportGedcom(file.Bytes(), imported, error);
  file.Close();
  return Finish(path, read, imported, files, error);
}

// Runs `work`; a want of memory is a refusal of the file, with what was
// read and built so far given back.
template <typename Work>
bool WithinMemory(const std::string& path, GedcomImport& imported, paf::DatabaseBytes& files, std::string& error,
                  Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    imported = GedcomImport{};
    files = paf::DatabaseBytes{};
    error = path + ": " + std::string(kNotEnoughMemory);
    return false;
  }
}

}  // namespace

bool IsGedcomPath(const std::string& path) {
  return path.size() > kGedcomExtension.size() &&
         platform::InAsciiCapitals(path.substr(path.size() - kGedcomExtension.size())) == kGedcomExtension;
}

bool ReadGedcomFile(const std::string& path, GedcomImport& imported, paf::DatabaseBytes& files,
                    std::string& error) {
  return WithinMemory(path, imported, files, error, [&] { return ReadAndImport(path, imported, files, error); });
}

bool ImportGedcomBytes(const std::string& path, std::string_view text, GedcomImport& imported,
                       paf::DatabaseBytes& files, std::string& error, const RecordCounts* counts) {
  return WithinMemory(path, imported, files, error, [&] {
    return Finish(path, ImportGedcom(text, imported, error, nullptr, kThreadsByFile, counts), imported, files, error);
  });
}

}  // namespace kinreach::gedcom
