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

// The file's bytes are given back once imported, before the database
// files are made: the import holds copies of what it keeps.
bool Import(const std::string& path, std::string bytes, GedcomImport& imported, paf::DatabaseBytes& files,
            std::string& error, const RecordCounts* counts) {
  const bool read = ImportGedcom(bytes, imported, error, nullptr, kThreadsByFile, counts);
  std::string().swap(bytes);
  return Finish(path, read, imported, files, error);
}

// The file is viewed where it lies rather than read into memory; the view
// is given back once the file is imported, before the database files are
// made, as the bytes read are.
bool ReadAndImport(const std::string& path, GedcomImport& imported, paf::DatabaseBytes& files,
                   std::string& error) {
  bool read = false;
  {
    platform::WholeFileView file;
    if (!file.Open(path, platform::kMostInputBytes, error)) {
      error = "cannot read " + path + ": " + error;
      return false;
    }
    read = ImportGedcom(file.Bytes(), imported, error);
  }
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

bool ImportGedcomBytes(const std::string& path, std::string bytes, GedcomImport& imported,
                       paf::DatabaseBytes& files, std::string& error, const RecordCounts* counts) {
  return WithinMemory(path, imported, files, error,
                      [&] { return Import(path, std::move(bytes), imported, files, error, counts); });
}

}  // namespace kinreach::gedcom
