/*
 * Gives command-line tools their common answers, error messages and whole-file reading, with an
 * exit code handed back for the caller to return.
 */
#include "tools/tool_program.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace kinreach::tools {

int AnswerRequest(Request request, std::string_view program, std::string_view usage, std::string_view version) {
  switch (request) {
    case Request::Help:
      std::cout << usage;
      return kExitSuccess;
    case Request::Version:
      std::cout << program << " " << version << '\n';
      return kExitSuccess;
    // Neither has an answer of its own here: both go on to the usage on the error stream and the
    // wrong-command-line code.
    case Request::Wrong:
    case Request::Work:
      break;
  }
  std::cerr << usage;
  return kExitWrongCommandLine;
}

int Fail(std::string_view program, std::string_view message) {
  std::cerr << program << ": " << message << '\n';
  return kExitFailure;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  // An empty file sets the fail state of `contents` only, so it is read as empty `bytes`, not as
  // an error.
  contents << file.rdbuf();
  bytes = contents.str();
  return !file.bad();
}

}  // namespace kinreach::tools
