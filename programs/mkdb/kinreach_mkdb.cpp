// kinreach-mkdb DESCRIPTION FOLDER: builds the three database files in
// FOLDER from a readable description.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "dbwriter/database_description.h"
#include "platform/command_line.h"
#include "platform/program_exit.h"
#include "platform/whole_file.h"
#include "programs/common/tool_program.h"

namespace {

constexpr std::string_view kProgram = "kinreach-mkdb";
constexpr std::string_view kUsage =
    "Usage: kinreach-mkdb DESCRIPTION FOLDER\n"
    "Builds the database files INDIV2.DAT, MARR2.DAT and NAME2.DAT in FOLDER\n"
    "(created when missing) from the description file DESCRIPTION, a UTF-8\n"
    "text described in database-description.md among Kinreach's documents.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

using kinreach::programs::kExitSuccess;

// Binds the program's name to the shared Fail, so that Build can report a message and return the
// exit status in one statement.
int Fail(std::string_view message) { return kinreach::programs::Fail(kProgram, message); }

// Reads and parses the whole description before touching the folder, so a description that cannot
// be read or parsed creates nothing on disk. Each step runs only when the one before it succeeded.
int Build(const std::string& descriptionPath, const std::string& folder) {
  std::string text;
  std::string error;
  if (!kinreach::platform::ReadWholeFile(descriptionPath, kinreach::platform::kMostInputBytes, text, error)) {
    return Fail("cannot read " + descriptionPath + ": " + error);
  }
  kinreach::dbwriter::DatabaseSpec database;
  if (!kinreach::dbwriter::ParseDatabaseDescription(text, database, error)) return Fail(descriptionPath + ": " + error);
  std::error_code folderError;
  // Makes missing parent folders too. A folder that already exists makes this return false without
  // setting the error code, so the code is tested and not the result.
  std::filesystem::create_directories(folder, folderError);
  if (folderError) return Fail("cannot create " + folder + ": " + folderError.message());
  if (!kinreach::dbwriter::WriteDatabase(database, folder, error)) return Fail(error);
  return kExitSuccess;
}

// Empty because the program has no options of its own; --help and --version come back as a request
// other than Work.
const kinreach::platform::OptionTable kOptions{};
const kinreach::platform::ProgramTexts kTexts{kProgram, kUsage, kUsage, KINREACH_VERSION};

int Run(int argc, char** argv) {
  const kinreach::platform::CommandLineReading reading = kinreach::platform::ReadCommandLine(argc, argv, kOptions);
  // Answered before the words are counted, so --help needs no DESCRIPTION or FOLDER.
  if (reading.request != kinreach::platform::CommandLineRequest::Work) {
    return kinreach::platform::AnswerCommandLine(reading, kTexts);
  }
  // The count must be checked first, as both words are indexed below: DESCRIPTION, then FOLDER.
  if (reading.words.size() != 2) return kinreach::platform::RefuseArguments(kTexts);
  return Build(reading.words[0].value, reading.words[1].value);
}

}  // namespace

int main(int argc, char** argv) { return kinreach::platform::FinishOutput(kProgram, Run(argc, argv)); }
