// kinreach-export [-o FILE] [--gedcom 5.5.1|7.0] FOLDER: writes the
// database in FOLDER as a GEDCOM file, on standard output or into FILE, and
// counts on standard error what it left out.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/gedcom_export.h"
#include "platform/command_line.h"
#include "platform/counted_noun.h"
#include "platform/folder_lock.h"
#include "platform/program_exit.h"
#include "platform/whole_file.h"
#include "programs/common/database_argument.h"
#include "programs/common/tool_program.h"

namespace {

namespace platform = kinreach::platform;
namespace programs = kinreach::programs;
namespace gedcom = kinreach::gedcom;

constexpr std::string_view kProgram = "kinreach-export";
constexpr std::string_view kUsage =
    "Usage: kinreach-export [-o FILE] [--gedcom 5.5.1|7.0] FOLDER\n"
    "Writes the database in FOLDER (INDIV2.DAT, MARR2.DAT and NAME2.DAT) as a\n"
    "GEDCOM file in UTF-8, for other genealogy programs to read: every\n"
    "individual that is not deleted with its names, title, sex, birth,\n"
    "christening, death and burial, and every marriage with its partners and\n"
    "children. Deleted individuals and the links to them are left out and\n"
    "counted on standard error.\n"
    "\n"
    "  -o, --output FILE  write the GEDCOM file into FILE, whole or not at all,\n"
    "                     instead of standard output\n"
    "  --gedcom VERSION   the GEDCOM version: 5.5.1 (the default) or 7.0\n"
    "  --help             show this text and exit\n"
    "  --version          show the version and exit\n";

// TakeWords casts a position in this list to the enum, so a new version must take the same place
// in both. The list must also stay above kOptions, which is built from it: objects in one file are
// initialised in the order they are defined.
const std::vector<std::string_view> kVersions = {"5.5.1", "7.0"};  // in the order of gedcom::ExportVersion

const platform::OptionTable kOptions{{
    {.name = "--output", .value = platform::OptionValue::Text, .once = true, .alias = "-o"},
    {.name = "--gedcom", .value = platform::OptionValue::OneOf, .choices = kVersions, .once = true},
}};

const platform::ProgramTexts kTexts{kProgram, kUsage, kUsage, KINREACH_VERSION};

// What the options and the folder settle for one run; the defaults hold for options that are not
// given.
struct CommandLine {
  std::string outputPath;  // empty: standard output
  gedcom::ExportVersion version = gedcom::ExportVersion::V551;
  std::string folder;
};

// The command line from the words its table let through; false for other
// than one folder.
bool TakeWords(const std::vector<platform::CommandLineWord>& words, CommandLine& line) {
  std::vector<std::string> arguments;
  for (const platform::CommandLineWord& word : words) {
    if (word.option == "--output") {
      line.outputPath = word.value;
    } else if (word.option == "--gedcom") {
      // The position of the word in kVersions becomes the enum's value: "7.0" is at position 1.
      line.version = static_cast<gedcom::ExportVersion>(platform::ChoiceIndex(kVersions, word.value));
    } else {
      // A word that belongs to neither option is taken as a folder.
      arguments.push_back(word.value);
    }
  }
  // No folder and two folders are refused alike, and Run then answers with RefuseArguments instead
  // of exporting.
  if (arguments.size() != 1) return false;
  line.folder = arguments.front();
  return true;
}

// Puts this program's name to the shared Fail, whose result Export returns as its exit status.
int Fail(std::string_view message) { return programs::Fail(kProgram, message); }

// "left out 1 deleted individual and 2 links to ...", naming only what there was.
void ReportLeftOut(const gedcom::GedcomExport& exported) {
  // Holds at most two parts, which is why front and back are enough to join them with "and" below.
  std::vector<std::string> parts;
  if (exported.deletedIndividuals > 0) {
    parts.push_back(platform::CountedNoun(exported.deletedIndividuals, "deleted individual", "deleted individuals"));
  }
  if (exported.linksLeftOut > 0) {
    parts.push_back(platform::CountedNoun(exported.linksLeftOut, "link", "links") +
                    " to individuals or marriages not in the database");
  }
  if (parts.empty()) return;
  std::cerr << kProgram << ": left out " << parts.front();
  if (parts.size() > 1) std::cerr << " and " << parts.back();
  std::cerr << '\n';
}

// Opens the database, locks its folder, builds the whole GEDCOM text in memory and only then
// writes it. A failure to open or lock therefore returns before any output is touched.
int Export(const CommandLine& line) {
  programs::DatabaseArgument argument;
  std::string error;
  if (!programs::OpenDatabaseArgument(kProgram, line.folder, argument, error)) return Fail(error);
  // No writer replaces the files while they are read, as for a count.
  platform::FolderLock lock;
  // The lock is tried only for a database not made from a GEDCOM file. The lock object lives until
  // the function returns, so it spans the reading.
  if (!argument.fromGedcom && !lock.TryLock(argument.database->Directory())) {
    return Fail(line.folder + ": another program is writing or counting in this database folder");
  }
  const gedcom::GedcomExport exported = gedcom::ExportGedcom(*argument.database, line.version, KINREACH_VERSION);
  if (line.outputPath.empty()) {
    std::cout << exported.text;
  } else if (!platform::WriteWholeFile(line.outputPath, exported.text, error)) {
    return Fail("cannot write " + line.outputPath + ": " + error);
  }
  // The report goes to standard error, so standard output carries nothing but the GEDCOM text.
  ReportLeftOut(exported);
  return programs::kExitSuccess;
}

int Run(int argc, char** argv) {
  const platform::CommandLineReading reading = platform::ReadCommandLine(argc, argv, kOptions);
  // A request other than work is answered here, before any folder is looked at.
  if (reading.request != platform::CommandLineRequest::Work) return platform::AnswerCommandLine(reading, kTexts);
  CommandLine line;
  return TakeWords(reading.words, line) ? Export(line) : platform::RefuseArguments(kTexts);
}

}  // namespace

// Run has returned before FinishOutput is called, so by then the export is already in the output
// stream and its status is known.
int main(int argc, char** argv) { return platform::FinishOutput(kProgram, Run(argc, argv)); }
