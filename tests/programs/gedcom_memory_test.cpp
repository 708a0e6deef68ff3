// The programs that read a GEDCOM file, run with less memory than a large
// file needs: each ends with exit status 1 and one line saying so, and
// kinreach-import writes nothing. The limit is the shell's on the address
// space, which a sanitizer's or memcheck's own reservations would break, so
// the test is skipped under them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::programs {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// 100 MB of address space: room for a program and a small file, not for the
// large one below.
constexpr const char* kLimited = "ulimit -v 100000; exec ";

// About 18 MB of short lines, which the import needs more than ten times
// that to hold.
std::string LargeGedcom() {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n";
  for (int i = 0; i < 3'000'000; ++i) text += "2 X y\n";
  return text + "0 TRLR\n";
}

TEST(GedcomMemoryTest, AFileLargerThanTheMemoryIsRefusedWithNothingWritten) {
  if (kSanitized || std::getenv("KINREACH_UNDER") != nullptr) GTEST_SKIP() << "no address-space limit under a checker";
  test_support::ScratchFolder folder;
  folder.Write("small.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n");
  folder.Write("large.ged", LargeGedcom());
  const std::string database = folder / "db";
  struct Case {
    std::string program;
    std::string name;
    std::string arguments;  // after the GEDCOM file
  };
  const std::vector<Case> cases = {
      {KINREACH_IMPORT, "kinreach-import", " " + database},
      {KINREACH_COUNT, "kinreach-count", " 1"},
      {KINREACH_FIND, "kinreach-find", " --surname Lee"},
  };
  for (const Case& c : cases) {
    const std::string large = folder / "large.ged";
    const test_support::ProgramOutcome refused = test_support::RunProgram(kLimited + c.program, large + c.arguments, folder);
    EXPECT_EQ(refused.status, 1) << c.name;
    EXPECT_EQ(refused.err, c.name + ": " + large + ": not enough memory to read it\n");
    EXPECT_EQ(refused.out, "") << c.name;
    EXPECT_FALSE(std::filesystem::exists(database)) << c.name;

    const std::string small = folder / "small.ged";
    const test_support::ProgramOutcome read = test_support::RunProgram(kLimited + c.program, small + c.arguments, folder);
    EXPECT_EQ(read.status, 0) << c.name << ": " << read.err;
    std::filesystem::remove_all(database);
  }
}

// `count` people with names, sexes, births and places, each the child of
// people 2n and 2n + 1: about 220 bytes each, described on several threads.
std::string PeopleGedcom(int count) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  for (int n = 1; n <= count; ++n) {
    const std::string id = std::to_string(n);
    text += "0 @I" + id + "@ INDI\n1 NAME John William /Fletcher" + id + "/\n1 SEX " + (n % 2 == 0 ? "M" : "F") +
            "\n1 BIRT\n2 DATE 12 MAR " + std::to_string(1700 + n % 300) +
            "\n2 PLAC Ripon, Yorkshire, England\n1 DEAT\n2 DATE 1790\n2 PLAC Tours, Indre-et-Loire, France\n";
    if (2 * n <= count) text += "1 FAMC @F" + id + "@\n";
  }
  for (int n = 1; 2 * n <= count; ++n) {
    text += "0 @F" + std::to_string(n) + "@ FAM\n1 HUSB @I" + std::to_string(2 * n) + "@\n";
    if (2 * n + 1 <= count) text += "1 WIFE @I" + std::to_string(2 * n + 1) + "@\n";
    text += "1 CHIL @I" + std::to_string(n) + "@\n";
  }
  return text + "0 TRLR\n";
}

TEST(GedcomMemoryTest, AFileTheCallingThreadCanImportAloneIsImportedWhereItsWorkersLeaveTooLittle) {
  // The workers' stacks and heaps take their room of the address space as
  // the import begins; under this limit the calling thread is then short
  // of memory for the rest, though on its own it has enough.
  if (kSanitized || std::getenv("KINREACH_UNDER") != nullptr) GTEST_SKIP() << "no address-space limit under a checker";
  test_support::ScratchFolder folder;
  folder.Write("people.ged", PeopleGedcom(20'000));
  const std::string people = folder / "people.ged";
  const std::string free = folder / "free";
  const std::string limited = folder / "limited";
  const test_support::ProgramOutcome unlimited = test_support::RunProgram(KINREACH_IMPORT, people + " " + free, folder);
  ASSERT_EQ(unlimited.status, 0) << unlimited.err;
  const test_support::ProgramOutcome read =
      test_support::RunProgram("ulimit -v 75000; exec " + std::string(KINREACH_IMPORT), people + " " + limited, folder);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.err, unlimited.err);
  for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
    EXPECT_EQ(folder.ReadFile(std::string("limited/") + name), folder.ReadFile(std::string("free/") + name)) << name;
  }
}

}  // namespace
}  // namespace kinreach::programs
