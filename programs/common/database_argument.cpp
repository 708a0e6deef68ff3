#include "programs/common/database_argument.h"

#include <cstdlib>
#include <filesystem>

#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "gedcom/gedcom_file.h"
#include "programs/common/tool_program.h"

namespace kinreach::programs {
namespace {

constexpr char kDosSeparator = '\\';

std::string_view WithoutAtSigns(std::string_view id) {
  if (id.size() >= 2 && id.front() == '@' && id.back() == '@') return id.substr(1, id.size() - 2);
  return id;
}

// The end of a program that cannot read a database file, named by its path
// on disk.
paf::ReadFailureHandler ExitOnReadFailure(std::string_view program) {
  return [program = std::string(program)](const paf::ReadFailure& failure) {
    const std::string path = std::filesystem::path(platform::LinuxPath(failure.dosName)).lexically_normal();
    Fail(program, "cannot read " + path + ": " + std::string(failure.reason));
    std::exit(platform::FinishOutput(program, kExitFailure));
  };
}

bool OpenGedcom(const std::string& path, DatabaseArgument& argument, std::string& error) {
  gedcom::GedcomImport imported;
  paf::DatabaseBytes files;
  if (!gedcom::ReadGedcomFile(path, imported, files, error)) return false;
  argument.database = std::make_unique<paf::Database>(path + kDosSeparator, std::move(files));
  argument.fromGedcom = true;
  argument.ids = std::move(imported.individualIds);
  argument.losses = imported.losses;
  return true;
}

// The folder as a database directory, to which the file names are appended.
bool OpenFolder(std::string_view program, const std::string& path, DatabaseArgument& argument, std::string& error) {
  std::string directory;
  if (!platform::DirectoryFromArgument(path, directory, error)) {
    error = "cannot use the folder " + path + ": " + error;
    return false;
  }
  if (!platform::FolderExists(directory) ||
      !platform::FileExists(directory + std::string(paf::kIndividualFileName))) {
    error = path + " holds no database (" + std::string(paf::kIndividualFileName) + ")";
    return false;
  }
  argument.database = std::make_unique<paf::Database>(directory, ExitOnReadFailure(program));
  return true;
}

}  // namespace

std::string DatabaseArgument::IdOf(paf::Rin rin) const {
  for (const gedcom::GedcomImport::IndividualId& id : ids) {
    if (id.rin == rin) return id.xref;
  }
  return {};
}

paf::Rin DatabaseArgument::RinOf(std::string_view id) const {
  const std::string_view wanted = WithoutAtSigns(id);
  for (const gedcom::GedcomImport::IndividualId& known : ids) {
    if (known.xref == wanted) return known.rin;
  }
  return 0;
}

std::string XrefText(std::string_view id) { return id.empty() ? std::string() : "@" + std::string(id) + "@"; }

bool OpenDatabaseArgument(std::string_view program, const std::string& path, DatabaseArgument& argument,
                          std::string& error) {
  argument = DatabaseArgument{};
  if (!(gedcom::IsGedcomPath(path) ? OpenGedcom(path, argument, error) : OpenFolder(program, path, argument, error))) {
    return false;
  }
  argument.highestRin = paf::ReadHighestRin(*argument.database);
  return true;
}

}  // namespace kinreach::programs
