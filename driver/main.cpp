// The kinreach program: takes over the terminal and runs the dialogue.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "driver/database_failure.h"
#include "driver/driver.h"
#include "driver/gedcom_database.h"
#include "paf/individual_file.h"
#include "platform/backend.h"
#include "platform/command_line.h"
#include "platform/dos_names.h"
#include "platform/program_exit.h"
#include "platform/terminal_backend.h"

namespace {

constexpr std::string_view kUsage = "usage: kinreach [FOLDER | FILE.ged | --help | --version]\n";
constexpr std::string_view kHelp =
    "Kinreach counts the generations of ancestors of one individual in a\n"
    "PAF database (INDIV2.DAT, MARR2.DAT, NAME2.DAT) and how many ancestors\n"
    "each generation holds. It runs full-screen in the terminal. Given the\n"
    "FOLDER that holds the database it opens it at once; without one it asks\n"
    "for the database's location when it starts. A GEDCOM file is read into\n"
    "memory by the importer of kinreach-import and counted there.\n"
    "\n"
    "  FOLDER     the database folder, as it would be typed at the location\n"
    "             prompt (use -- FOLDER for a folder whose name starts with -)\n"
    "  FILE.ged   a GEDCOM file, which can also be typed at the prompt\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

constexpr std::string_view kProgram = "kinreach";
// A word such as "-x" is an unknown option; "--" lets a folder's name begin
// with "-".
const kinreach::platform::OptionTable kOptions{{}, false};

void Print(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Reads the command line. Gives the exit status when the program is to end
// at once, or none, with `folder` set when one was named.
std::optional<int> HandleArguments(int argc, char** argv, std::optional<std::string>& folder) {
  namespace platform = kinreach::platform;
  const std::string help = std::string(kUsage) + "\n" + std::string(kHelp);
  const platform::ProgramTexts texts{kProgram, help, kUsage, KINREACH_VERSION};
  const platform::CommandLineReading reading = platform::ReadCommandLine(argc, argv, kOptions);
  if (reading.request != platform::CommandLineRequest::Work) return platform::AnswerCommandLine(reading, texts);
  if (reading.words.size() > 1) return platform::RefuseArguments(texts);
  if (reading.words.size() == 1) folder = reading.words[0].value;
  return std::nullopt;
}

// The database directory for the folder named on the command line; false
// for a name the program cannot hold. A folder that does not hold the
// database ends the program here, with the message of a file that cannot be
// opened, before the terminal is taken over.
bool OpenDatabaseFolder(const std::string& folder, std::string& directory) {
  std::string error;
  if (!kinreach::platform::DirectoryFromArgument(folder, directory, error)) {
    Print(stderr, "kinreach: cannot use the folder " + folder + ": " + error + "\n");
    return false;
  }
  kinreach::paf::Database database(directory, kinreach::driver::StopOnDatabaseFailure);
  kinreach::paf::ReadHighestRin(database);
  return true;
}

// Reads the GEDCOM file named on the command line, before the terminal is
// taken over: the import's summary goes to standard error there, once. A
// file that cannot be read ends the program here.
bool OpenGedcomFile(const std::string& path, kinreach::driver::GedcomDatabase& gedcom) {
  // The file's folder takes the report file when no name is typed; a DOS
  // name the code page cannot hold leaves it to the current folder.
  std::string name, error;
  const std::string directory = kinreach::platform::NameFromArgument(path, name, error)
                                    ? std::string(kinreach::platform::SplitLastPart(name).folder)
                                    : std::string();
  if (!kinreach::driver::OpenGedcomDatabase(path, directory, gedcom, error)) {
    Print(stderr, "kinreach: " + error + "\n");
    return false;
  }
  for (const std::string& line : gedcom.summary) Print(stderr, "kinreach: " + line + "\n");
  return true;
}

int Run(int argc, char** argv) {
  std::optional<std::string> folder;
  if (const std::optional<int> status = HandleArguments(argc, argv, folder)) return *status;

  kinreach::platform::TerminalBackend terminal;
  kinreach::platform::InstallBackend(&terminal);  // a fatal stop before Start only writes its message
  std::string directory;
  kinreach::driver::GedcomDatabase gedcom;
  if (folder && kinreach::driver::IsGedcomLocation(*folder)) {
    if (!OpenGedcomFile(*folder, gedcom)) return 1;
  } else if (folder && !OpenDatabaseFolder(*folder, directory)) {
    return 1;
  }
  std::string error;
  if (!terminal.Start(error)) {
    Print(stderr, "kinreach: " + error + "\n");
    return 1;
  }
  if (gedcom.database) {
    kinreach::driver::RunKinreach(std::move(*gedcom.database));
  } else {
    kinreach::driver::RunKinreach(directory);
  }
  terminal.Stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return kinreach::platform::FinishOutput(kProgram, Run(argc, argv)); }
