// Test support: one of the project's programs run through the shell, with
// what it wrote to standard output and standard error and its exit status.
#pragma once

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// Runs `program arguments` with its standard output on /dev/full, where
// every write fails for want of space; `out` stays empty.
inline ProgramOutcome RunProgramOnFullDevice(const std::string& program, const std::string& arguments,
                                             const ScratchFolder& folder) {
  const std::string err = folder / "program-err.txt";
  const int status = std::system((program + " " + arguments + " >/dev/full 2>" + err).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", ReadBytes(err)};
}

// What every program writes on standard error when its standard output is
// /dev/full.
inline std::string FullDeviceMessage(const std::string& program) {
  return program + ": cannot write standard output: No space left on device\n";
}

// A command line that a program refuses, and the mistake it names.
struct CommandLineMistake {
  std::string arguments;
  std::string mistake;  // "--format: xml is not one of text, csv, json"
};

// What `program` writes on standard error for a mistake on its command line.
inline std::string MistakeMessage(const std::string& program, const std::string& mistake) {
  return program + ": " + mistake + "\nTry '" + program + " --help'.\n";
}

// Each mistake, given to `run` (arguments -> ProgramOutcome), ends with exit
// status 2, nothing on standard output and the one line naming the mistake.
template <typename Run>
void ExpectMistakesRefused(const std::string& program, const std::vector<CommandLineMistake>& mistakes, Run run) {
  for (const CommandLineMistake& c : mistakes) {
    const ProgramOutcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_EQ(outcome.out, "") << c.arguments;
    EXPECT_EQ(outcome.err, MistakeMessage(program, c.mistake)) << c.arguments;
  }
}

}  // namespace kinreach::test_support
