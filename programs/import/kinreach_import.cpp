// kinreach-import [--force] [--verbose] [--map FILE] FILE.ged FOLDER: writes
// the database files of a GEDCOM file into FOLDER, and reports on standard
// error how the individuals were numbered and what the database could not
// hold.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "dbwriter/database_writer.h"
#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_file.h"
#include "gedcom/gedcom_import.h"
#include "paf/database.h"
#include "paf/file_names.h"
#include "platform/command_line.h"
#include "platform/counted_noun.h"
#include "platform/letter_case.h"
#include "platform/program_exit.h"
#include "platform/whole_file.h"
#include "programs/common/tool_program.h"

namespace {

namespace fs = std::filesystem;
namespace gedcom = kinreach::gedcom;
using kinreach::gedcom::GedcomImport;

constexpr std::string_view kProgram = "kinreach-import";
constexpr std::string_view kUsage =
    "Usage: kinreach-import [--force] [--verbose] [--map FILE] FILE.ged FOLDER\n"
    "Writes the database files INDIV2.DAT, MARR2.DAT and NAME2.DAT of the GEDCOM\n"
    "file FILE.ged into FOLDER (created when missing), for Kinreach to count on.\n"
    "How the individuals got their RINs, and what the database cannot hold, is\n"
    "reported on standard error.\n"
    "\n"
    "  --force     replace a database already in FOLDER\n"
    "  --verbose   report each loss with its line of FILE.ged\n"
    "  --map FILE  write each individual's GEDCOM id, RIN and name to FILE\n"
    "  --help      show this text and exit\n"
    "  --version   show the version and exit\n";

using kinreach::programs::kExitSuccess;

using kinreach::paf::kDatabaseFileNames;

struct CommandLine {
  bool force = false;
  bool verbose = false;
  std::string mapPath;  // empty: no map
  std::string gedcomPath;
  std::string folder;
};

const kinreach::platform::OptionTable kOptions{{
    {.name = "--force"},
    {.name = "--verbose"},
    {.name = "--map", .value = kinreach::platform::OptionValue::Text},
}};

const kinreach::platform::ProgramTexts kTexts{kProgram, kUsage, kUsage, KINREACH_VERSION};

// The command line from the words its table let through: the GEDCOM file
// and the folder. False for any other number of arguments.
bool TakeWords(const std::vector<kinreach::platform::CommandLineWord>& words, CommandLine& line) {
  std::vector<std::string> paths;
  for (const kinreach::platform::CommandLineWord& word : words) {
    if (word.option == "--force") {
      line.force = true;
    } else if (word.option == "--verbose") {
      line.verbose = true;
    } else if (word.option == "--map") {
      line.mapPath = word.value;
    } else {
      paths.push_back(word.value);
    }
  }
  if (paths.size() != 2) return false;
  line.gedcomPath = paths[0];
  line.folder = paths[1];
  return true;
}

int Fail(std::string_view message) { return kinreach::programs::Fail(kProgram, message); }

bool IsDatabaseFileName(const fs::path& name) {
  const std::string upper = kinreach::platform::InAsciiCapitals(name.filename().string());
  for (const std::string_view databaseName : kDatabaseFileNames) {
    if (upper == databaseName) return true;
  }
  return false;
}

// The database files in the folder, in whatever letter case they are spelt.
std::vector<fs::path> DatabaseFilesIn(const std::string& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (IsDatabaseFileName(entry.path())) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// With --force: the old files spelt in another letter case than the new
// ones, which would otherwise stand beside them.
void RemoveOtherSpellings(const std::string& folder) {
  for (const fs::path& file : DatabaseFilesIn(folder)) {
    bool written = false;
    for (const std::string_view name : kDatabaseFileNames) written = written || file.filename() == name;
    std::error_code ignored;
    if (!written) fs::remove(file, ignored);
  }
}

void ReportLosses(const gedcom::GedcomImport& imported, bool verbose) {
  for (const std::string& line : imported.rinLines) std::cerr << kProgram << ": " << line << '\n';
  if (verbose) {
    for (const std::string& line : imported.losses.DetailLines()) std::cerr << kProgram << ": " << line << '\n';
  }
  for (const std::string& line : imported.losses.Lines()) std::cerr << kProgram << ": " << line << '\n';
}

// The map of GEDCOM ids to RINs: a header, then one line per individual in
// file order, tab-separated, UTF-8.
std::string MapText(const gedcom::GedcomImport& imported) {
  std::string text = "GEDCOM id\tRIN\tname\n";
  for (const gedcom::IndividualIdList::Id id : imported.individualIds) {
    text += gedcom::EscapedField(id.xref.empty() ? std::string() : "@" + std::string(id.xref) + "@") + '\t' +
            std::to_string(id.rin) + '\t' + gedcom::EscapedField(id.name) + '\n';
  }
  return text;
}

// The path with its links followed as far as it exists, and without "."
// and "..", or a final separator.
fs::path Resolved(const std::string& path) {
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return resolved.filename().empty() ? resolved.parent_path() : resolved;
}

// Why the map may not be written where the command line puts it: over the
// GEDCOM file, or over one of the database files, spelt in any letter case
// or reached by a link. Empty when it may.
std::string MapConflict(const CommandLine& line) {
  std::error_code error;
  if (fs::equivalent(line.mapPath, line.gedcomPath, error)) {
    return "--map " + line.mapPath + " is the GEDCOM file " + line.gedcomPath;
  }
  const fs::path map = Resolved(line.mapPath);
  bool database = map.parent_path() == Resolved(line.folder) && IsDatabaseFileName(map);
  for (const fs::path& file : DatabaseFilesIn(line.folder)) database = database || fs::equivalent(map, file, error);
  return database ? "--map " + line.mapPath + " is a database file of " + line.folder : std::string();
}

// The folder and those above it that do not exist yet, innermost first.
std::vector<fs::path> MissingFolders(const std::string& folder) {
  std::vector<fs::path> missing;
  std::error_code error;
  fs::path at = fs::absolute(folder, error).lexically_normal();
  if (at.filename().empty()) at = at.parent_path();
  for (; !at.empty() && !fs::exists(at, error) && at != at.parent_path(); at = at.parent_path()) {
    missing.push_back(at);
  }
  return missing;
}

void RemoveFolders(const std::vector<fs::path>& folders) {
  std::error_code ignored;
  for (const fs::path& folder : folders) fs::remove(folder, ignored);
}

std::string_view RinSource(kinreach::gedcom::NumberRule rule) {
  switch (rule) {
    case kinreach::gedcom::NumberRule::Tags:
      return "from the file's RIN or REFN tags";
    case kinreach::gedcom::NumberRule::Xrefs:
      return "from the file's xref ids";
    case kinreach::gedcom::NumberRule::FileOrder:
      break;
  }
  return "in file order";
}

void ReportWritten(const gedcom::GedcomImport& imported, const std::string& folder) {
  std::cout << kProgram << ": wrote " << kinreach::platform::CountedNoun(imported.database.Individuals(), "individual", "individuals")
            << " (RINs " << RinSource(imported.rinRule) << ") and "
            << kinreach::platform::CountedNoun(imported.database.Marriages(), "marriage", "marriages") << " to " << folder << '\n';
}

int Import(const CommandLine& line) {
  const std::vector<fs::path> existing = DatabaseFilesIn(line.folder);
  if (!existing.empty() && !line.force) {
    return Fail(line.folder + " already holds a database (" + existing.front().filename().string() +
                "); --force replaces it");
  }
  if (!line.mapPath.empty()) {
    const std::string conflict = MapConflict(line);
    if (!conflict.empty()) return Fail(conflict);
  }
  std::string error;
  gedcom::GedcomImport imported;
  kinreach::paf::DatabaseBytes files;
  if (!kinreach::gedcom::ReadGedcomFile(line.gedcomPath, imported, files, error)) return Fail(error);
  const std::vector<fs::path> created = MissingFolders(line.folder);
  std::error_code folderError;
  fs::create_directories(line.folder, folderError);
  if (folderError) return Fail("cannot create " + line.folder + ": " + folderError.message());
  // The map is written in full before the database, and put in place after
  // it: a map that cannot be written leaves the folder as it was.
  kinreach::platform::FileReplacement map;
  if (!line.mapPath.empty() && !map.Prepare(line.mapPath, MapText(imported), error)) {
    RemoveFolders(created);
    return Fail("cannot write " + line.mapPath + ": " + error);
  }
  if (!kinreach::dbwriter::WriteDatabaseBytes(files, line.folder, error)) return Fail(error);
  if (line.force) RemoveOtherSpellings(line.folder);
  if (!line.mapPath.empty() && !map.Commit(error)) return Fail("cannot write " + line.mapPath + ": " + error);
  ReportLosses(imported, line.verbose);
  ReportWritten(imported, line.folder);
  return kExitSuccess;
}

int Run(int argc, char** argv) {
  const kinreach::platform::CommandLineReading reading = kinreach::platform::ReadCommandLine(argc, argv, kOptions);
  if (reading.request != kinreach::platform::CommandLineRequest::Work) {
    return kinreach::platform::AnswerCommandLine(reading, kTexts);
  }
  CommandLine line;
  return TakeWords(reading.words, line) ? Import(line) : kinreach::platform::RefuseArguments(kTexts);
}

}  // namespace

int main(int argc, char** argv) { return kinreach::platform::FinishOutput(kProgram, Run(argc, argv)); }
