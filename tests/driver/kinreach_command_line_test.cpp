// The kinreach program's command line, run as a program: the help and the
// version, what it refuses, and output that cannot be written.
#include <gtest/gtest.h>

#include <string>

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
