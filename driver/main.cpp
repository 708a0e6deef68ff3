// The kinreach program: takes over the terminal and runs the dialogue.
#include <cstdio>
#include <string>
#include <string_view>

#include "driver/driver.h"
#include "platform/backend.h"
#include "platform/terminal_backend.h"

namespace {

constexpr std::string_view kUsage = "usage: kinreach [--help | --version]\n";
constexpr std::string_view kHelp =
    "Kinreach counts the generations of ancestors of one individual in a\n"
    "PAF database (INDIV2.DAT, MARR2.DAT, NAME2.DAT) and how many ancestors\n"
    "each generation holds. It runs full-screen in the terminal and asks for\n"
    "the database's location when it starts.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

void Print(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Handles the command line. Gives the exit status when the program is to
// end at once, or -1 to run the dialogue.
int HandleArguments(int argc, char** argv) {
  if (argc == 1) return -1;
  const std::string_view argument = argv[1];
  if (argc == 2 && argument == "--help") {
    Print(stdout, kUsage);
    Print(stdout, "\n");
    Print(stdout, kHelp);
    return 0;
  }
  if (argc == 2 && argument == "--version") {
    Print(stdout, "kinreach " KINREACH_VERSION "\n");
    return 0;
  }
  Print(stderr, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = HandleArguments(argc, argv);
  if (status >= 0) return status;

  kinreach::platform::TerminalBackend terminal;
  std::string error;
  if (!terminal.Start(error)) {
    Print(stderr, "kinreach: " + error + "\n");
    return 1;
  }
  kinreach::platform::InstallBackend(&terminal);
  kinreach::driver::RunKinreach();
  terminal.Stop();
  return 0;
}
