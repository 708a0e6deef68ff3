#include "programs/common/database_argument.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <utility>

#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/whole_file.h"
#include "gedcom/gedcom_file.h"
#include "gedcom/gedcom_record_count.h"
#include "programs/common/gedcom_pedigree.h"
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

// Whether a file's individuals and families fit a database.
bool FitsDatabase(const gedcom::RecordCounts& counts) {
  const auto most = static_cast<std::size_t>(gedcom::kMaxRecordNumber);
  return counts.individuals <= most && counts.families <= most;
}

// A file that fits a database is imported into one; a bigger one is read
// as a tree. Which it is, is told by a count of its records, so that the
// file is read whole only once; the import is given the count too.
bool ReadGedcom(const std::string& path, DatabaseArgument& argument, std::string& error) {
  platform::WholeFileView file;
  if (!file.Open(path, platform::kMostInputBytes, error)) {
    error = "cannot read " + path + ": " + error;
    return false;
  }
  argument.fromGedcom = true;
  const gedcom::RecordCounts counts = gedcom::CountRecords(file.Bytes());
  if (!FitsDatabase(counts)) {
    // The tree keeps its text, so it is given a copy, and the view goes.
    std::string bytes(file.Bytes());
    file.Close();
    auto tree = std::make_unique<gedcom::GedcomTree>();
    gedcom::ReadGedcomTree(std::move(bytes), *tree);
    argument.fileOrderRins = tree->rule == gedcom::NumberRule::FileOrder;
    argument.tree = std::move(tree);
    return true;
  }
  gedcom::GedcomImport imported;
  imported.losses = gedcom::LossReport::CountsOnly();  // the programs tell only the counts
  paf::DatabaseBytes files;
  if (!gedcom::ImportGedcomBytes(path, file.Bytes(), imported, files, error, &counts)) return false;
  file.Close();
  argument.database = std::make_unique<paf::Database>(path + kDosSeparator, std::move(files));
  argument.ids = std::move(imported.individualIds);
  paf::Rin highest = 0;
  for (const gedcom::IndividualIdList::Id id : argument.ids) highest = std::max(highest, id.rin);
  argument.idPlaceOfRin.assign(static_cast<std::size_t>(highest) + 1, 0);
  for (std::size_t place = 0; place < argument.ids.size(); ++place) {
    std::uint32_t& idPlace = argument.idPlaceOfRin[static_cast<std::size_t>(argument.ids[place].rin)];
    if (idPlace == 0) idPlace = static_cast<std::uint32_t>(place + 1);
  }
  argument.fileOrderRins = imported.rinRule == gedcom::NumberRule::FileOrder;
  argument.losses = std::move(imported.losses);
  return true;
}

bool OpenGedcom(const std::string& path, DatabaseArgument& argument, std::string& error) {
  try {
    return ReadGedcom(path, argument, error);
  } catch (const std::bad_alloc&) {
    // What was read and built so far has been given back by now.
    argument = DatabaseArgument{};
    error = path + ": " + std::string(gedcom::kNotEnoughMemory);
    return false;
  }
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
  if (tree) return TreeId(*tree, rin);
  const auto at = static_cast<std::size_t>(rin);
  if (rin < 0 || at >= idPlaceOfRin.size() || idPlaceOfRin[at] == 0) return {};
  return std::string(ids[idPlaceOfRin[at] - 1].xref);
}

paf::Rin DatabaseArgument::RinOf(std::string_view id) const {
  const std::string_view wanted = WithoutAtSigns(id);
  if (tree) {
    return TreeIndividualOf(*tree, wanted);
  }
  for (const gedcom::IndividualIdList::Id known : ids) {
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
  argument.highestRin = argument.tree ? TreeHighest(*argument.tree) : paf::ReadHighestRin(*argument.database);
  return true;
}

}  // namespace kinreach::programs
