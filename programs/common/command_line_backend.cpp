/*
 * Refuses both printing calls with one reason, and turns a fatal stop into the end of the process.
 */
#include "programs/common/command_line_backend.h"

#include <cstdlib>

#include "programs/common/tool_program.h"

namespace kinreach::programs {
namespace {

constexpr std::string_view kNoPrinter = "the command-line programs do not print";

}  // namespace

bool CommandLineBackend::PrintLine(std::string_view, std::string& error) {
  error = kNoPrinter;
  return false;
}

bool CommandLineBackend::EndPrintJob(std::string& error) {
  error = kNoPrinter;
  return false;
}

// Fail's result is the exit status; std::exit does not destroy the callers' local objects.
void CommandLineBackend::FatalStop(std::string_view message) { std::exit(Fail(program_, message)); }

}  // namespace kinreach::programs
