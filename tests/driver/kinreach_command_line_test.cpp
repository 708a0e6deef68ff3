// The kinreach program's command line, run as a program: the help and the
// version, what it refuses, and output that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::driver {
namespace {

using Outcome = test_support::ProgramOutcome;

class KinreachCommandLineTest : public ::testing::Test {
 protected:
  Outcome Kinreach(const std::string& arguments) {
    return test_support::RunProgram(KINREACH_PROGRAM, arguments + " </dev/null", folder_);
  }

  test_support::ScratchFolder folder_;
};

TEST_F(KinreachCommandLineTest, MistakesAreOneLineAndTwoFoldersTheUsage) {
  const std::vector<test_support::CommandLineMistake> mistakes = {
      {"--colour", "--colour: unknown option"},
      {"-x", "-x: unknown option"},
      {"folder -x", "-x: unknown option"},
      {"--help=me", "--help: takes no value (given me)"},
  };
  test_support::ExpectMistakesRefused("kinreach", mistakes,
                                      [&](const std::string& arguments) { return Kinreach(arguments); });
  const Outcome two = Kinreach("one two");
  EXPECT_EQ(two.status, 2);
  EXPECT_EQ(two.err, "usage: kinreach [FOLDER | FILE.ged | --help | --version]\n");
  EXPECT_EQ(Kinreach("one --help").out, Kinreach("--help").out);
}

// After "--" a folder's name may begin with "-": the program goes on to
// open the database there, before it takes over the terminal.
TEST_F(KinreachCommandLineTest, AFolderAfterTheEndOfTheOptions) {
  const Outcome run = Kinreach("-- -nowhere");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("kinreach: Cannot open -nowhere/INDIV2.DAT (")) << run.err;
}

TEST_F(KinreachCommandLineTest, HelpAndVersionThatCannotBeWrittenAreStatusOne) {
  for (const std::string arguments : {"--help", "--version"}) {
    const Outcome written = Kinreach(arguments);
    EXPECT_EQ(written.status, 0) << arguments;
    EXPECT_NE(written.out, "") << arguments;
    const Outcome run = test_support::RunProgramOnFullDevice(KINREACH_PROGRAM, arguments, folder_);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.err, test_support::FullDeviceMessage("kinreach")) << arguments;
  }
}

}  // namespace
}  // namespace kinreach::driver
