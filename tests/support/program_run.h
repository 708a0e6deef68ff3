// Test support: one of the project's programs run through the shell, with
// what it wrote to standard output and standard error and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/scratch_folder.h"

namespace kinreach::test_support {

struct ProgramOutcome {
  int status = -1;  // -1 when the program did not end by exiting
  std::string out;
  std::string err;
};

// Runs `program arguments`; its two output streams go through files in
// `folder`.
inline ProgramOutcome RunProgram(const std::string& program, const std::string& arguments,
                                 const ScratchFolder& folder) {
  const std::string out = folder / "program-out.txt", err = folder / "program-err.txt";
  const int status = std::system((program + " " + arguments + " >" + out + " 2>" + err).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
}

}  // namespace kinreach::test_support
