// Database folders named in any language: kinreach-import writes into them,
// and kinreach-count, kinreach-find and kinreach open them, the path given
// relative or absolute; a DOS name (a drive letter, a backslash) still needs
// its letters in code page 437.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::programs {
namespace {

using Outcome = test_support::ProgramOutcome;

constexpr const char* kFamily =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Ada /Lee/\n1 FAMC @F1@\n"
    "0 @I2@ INDI\n1 NAME Bo /Lee/\n"
    "0 @I3@ INDI\n1 NAME Cy /Moss/\n"
    "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
    "0 TRLR\n";

class FolderNamesTest : public ::testing::Test {
 protected:
  FolderNamesTest() { folder_.Write("family.ged", kFamily); }

  // The program run in the scratch folder, so that a relative path starts
  // there; TERM unset, so that kinreach stops once the database is open,
  // before it would take over a terminal.
  Outcome Run(const std::string& program, const std::string& arguments) {
    return test_support::RunProgram("cd '" + folder_.Path().string() + "' && TERM= " + program, arguments, folder_);
  }

  test_support::ScratchFolder folder_;
};

TEST_F(FolderNamesTest, EveryProgramOpensAFolderNamedInAnyLanguage) {
  for (const std::string name : {"Øvre/db", "Łódź", "日本"}) {
    for (const std::string& path : {name, folder_ / name}) {
      std::filesystem::remove_all(folder_ / name);
      const Outcome imported = Run(KINREACH_IMPORT, "family.ged '" + path + "'");
      ASSERT_EQ(imported.status, 0) << path << ": " << imported.err;
      ASSERT_TRUE(std::filesystem::exists(folder_.Path() / name / "INDIV2.DAT")) << path;

      const Outcome counted = Run(KINREACH_COUNT, "'" + path + "' 1 --format csv");
      EXPECT_EQ(counted.status, 0) << path << ": " << counted.err;
      EXPECT_NE(counted.out.find("\n1,2,2,2,100,"), std::string::npos) << path << ": " << counted.out;

      const Outcome found = Run(KINREACH_FIND, "'" + path + "' --surname Moss --format csv");
      EXPECT_EQ(found.status, 0) << path << ": " << found.err;
      EXPECT_NE(found.out.find("\n3,\"Moss, Cy\""), std::string::npos) << path << ": " << found.out;

      const Outcome opened = Run(KINREACH_PROGRAM, "'" + path + "'");
      EXPECT_EQ(opened.status, 1) << path;
      EXPECT_EQ(opened.err, "kinreach: TERM is not set\n") << path;  // past the database, at the terminal
    }
  }
}

TEST_F(FolderNamesTest, ADosNameWithALetterOutsideTheCodePageIsRefused) {
  const std::string refusal = ": cannot use the folder C:\\Øvre\\db: \"Ø\" is not in code page 437\n";
  const struct {
    const char* program;
    const char* name;
    const char* after;
  } cases[] = {
      {KINREACH_COUNT, "kinreach-count", " 1"},
      {KINREACH_FIND, "kinreach-find", " --surname Lee"},
      {KINREACH_PROGRAM, "kinreach", ""},
  };
  for (const auto& c : cases) {
    const Outcome run = Run(c.program, std::string("'C:\\Øvre\\db'") + c.after);
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_EQ(run.err, c.name + refusal) << c.name;
  }
}

}  // namespace
}  // namespace kinreach::programs
