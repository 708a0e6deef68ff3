// The builder as a program: its exit status, its messages, its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/folder_lock.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::programs {
namespace {

using Outcome = test_support::ProgramOutcome;

// Runs the builder with an argument string and checks the exit status, the two output streams and
// the files left behind. A test writes its description into the scratch folder, passes that path
// and a database folder to the program, then looks at the outcome. Status 0 stands for success, 1
// for work that failed and 2 for a wrong command line.
class KinreachMkdbTest : public ::testing::Test {
 protected:
  Outcome Mkdb(const std::string& arguments) { return test_support::RunProgram(KINREACH_MKDB, arguments, folder_); }
  std::string Description(const std::string& text) {
    const std::string path = folder_ / "family.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program runs. A second call in a test replaces the first text.
    std::ofstream(path) << text;
    return path;
  }

  test_support::ScratchFolder folder_;
};

TEST_F(KinreachMkdbTest, BuildsTheFilesInAFolderItCreates) {
  const std::string database = folder_ / "new/db";
  const Outcome run = Mkdb(Description("individual 1\n  surname Ashdown\n") + " " + database);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
    EXPECT_TRUE(std::filesystem::exists(database + "/" + name)) << name;
  }
}

TEST_F(KinreachMkdbTest, AFaultyDescriptionExitsWithOneNamingTheLine) {
  const std::string description = Description("individual 1\n  surname Ashdown\n  birth 12 FOO 1850\n");
  const Outcome run = Mkdb(description + " " + folder_ / "db");
  EXPECT_EQ(run.status, 1);
  // The faulty date is on the third line of the text, counting from 1.
  EXPECT_NE(run.err.find(description + ": line 3: date"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "db/INDIV2.DAT"));
}

TEST_F(KinreachMkdbTest, AFolderAnotherProgramIsWritingInIsLeftAlone) {
  const std::string database = folder_ / "db";
  const std::string description = Description("individual 1\n  surname Ashdown\n");
  // A first good run makes the folder to lock and the bytes to compare with.
  ASSERT_EQ(Mkdb(description + " " + database).status, 0);
  const std::string before = test_support::ReadBytes(database + "/NAME2.DAT");
  platform::FolderLock other;
  ASSERT_TRUE(other.TryLockFolder(database));
  // Another surname, so that a rewritten NAME2.DAT would differ from the bytes kept.
  const Outcome run = Mkdb(Description("individual 1\n  surname Whitcombe\n") + " " + database);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "kinreach-mkdb: " + database + ": another program is writing or counting in this database folder\n");
  EXPECT_EQ(test_support::ReadBytes(database + "/NAME2.DAT"), before);
}

TEST_F(KinreachMkdbTest, CommandLine) {
  const Outcome help = Mkdb("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: kinreach-mkdb DESCRIPTION FOLDER", 0), 0u) << help.out;

  // The slash binds before the plus, and the blank ending "none.txt " separates the two arguments.
  const Outcome missing = Mkdb(folder_ / "none.txt " + folder_ / "db");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;

  const Outcome version = Mkdb("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kinreach-mkdb ", 0), 0u) << version.out;

  // One argument too few, then one too many.
  for (const std::string wrong : {"only-one-argument", "a b c"}) {
    const Outcome run = Mkdb(wrong);
    EXPECT_EQ(run.status, 2) << wrong;
    EXPECT_EQ(run.err, help.out) << wrong;  // the usage
  }
  // Two arguments follow the option, so their number cannot be the mistake.
  const Outcome unknown = Mkdb("--quiet a b");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, test_support::MistakeMessage("kinreach-mkdb", "--quiet: unknown option"));
}

TEST_F(KinreachMkdbTest, HelpThatCannotBeWrittenIsStatusOne) {
  // The command line is right and only the writing fails, hence 1 and not 2.
  const Outcome run = test_support::RunProgramOnFullDevice(KINREACH_MKDB, "--help", folder_);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, test_support::FullDeviceMessage("kinreach-mkdb"));
}

}  // namespace
}  // namespace kinreach::programs
