// kinreach-export run as a user runs it: the GEDCOM file on standard output
// or into a file written whole, the round trip through kinreach-import that
// gives back the same three files, and its exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dbwriter/database_writer.h"
#include "paf/file_names.h"
#include "platform/folder_lock.h"
#include "tests/support/pedigrees.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace kinreach {
namespace {

using test_support::ProgramOutcome;
using test_support::ReadBytes;
using test_support::RunProgram;
using test_support::ScratchFolder;

// Runs the built export program through the shell and judges it by exit status, standard output,
// standard error and the files it leaves behind. The macros giving the program paths and the
// sample folder must be defined by the build. Each test owns a scratch folder that holds its
// databases and output files, and passes it to every program run. The round-trip test chains
// export and import twice and compares bytes, while the other two check the output text and the
// failures. Status 0 is success, 1 a failure while reading or writing, 2 a mistake on the command
// line.
const std::string kExport = KINREACH_EXPORT;
const std::string kImport = KINREACH_IMPORT;
const std::string kSample = KINREACH_SAMPLE_DIR;

// Arguments travel as one string that a shell splits, so a path needs quotes to survive blanks.
// The path itself must hold no single quote, which would end the quoting early.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A copy of the sample of the test's own: the export locks the folder it
// reads, which the other tests running at once must find free.
std::string SampleCopy(const ScratchFolder& scratch) {
  const std::string copy = scratch / "sample";
  // Without the recursive option this copies only the files directly in the sample folder,
  // creating the target folder. A failure throws and so ends the test.
  std::filesystem::copy(kSample, copy);
  return copy;
}

// The database in `from` exported and imported into `to`.
void ExportAndImport(const std::string& from, const std::string& to, const ScratchFolder& scratch) {
  // The GEDCOM file lies beside the folder `to`, not in it, so that callers can compare it
  // afterwards as `to` + ".ged".
  const std::string ged = to + ".ged";
  const ProgramOutcome exported = RunProgram(kExport, "-o " + Quoted(ged) + " " + Quoted(from), scratch);
  // A failed ASSERT leaves only this helper; the calling test goes on to its next statement.
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "");
  const ProgramOutcome imported = RunProgram(kImport, Quoted(ged) + " " + Quoted(to), scratch);
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The RINs kept, deleted ones free between them, and no loss.
  std::istringstream lines(imported.err);
  std::string line;
  // The heading is taken off first because the loop below accepts nothing but lines ending in "
  // free". No further line at all passes too.
  std::getline(lines, line);
  EXPECT_EQ(line, "kinreach-import: RINs from the individuals' RIN or REFN tags") << from;
  while (std::getline(lines, line)) EXPECT_TRUE(line.ends_with(" free")) << from << ": " << line;
}

void ExpectSameFiles(const std::string& left, const std::string& right) {
  for (const std::string_view name : paf::kDatabaseFileNames) {
    const std::string file(name);
    // EXPECT rather than ASSERT, so one run names every file that differs.
    EXPECT_EQ(ReadBytes(left + "/" + file), ReadBytes(right + "/" + file)) << left << " and " << right << ": " << file;
  }
}

// A database kinreach-import wrote comes back from its export byte for
// byte; the sample and the generated pedigrees, which the database writer
// wrote, come back so from the first round already.
TEST(KinreachExportTest, ImportingTheExportGivesTheSameThreeFiles) {
  ScratchFolder scratch;
  std::vector<std::string> databases = {SampleCopy(scratch)};
  const std::vector<dbwriter::DatabaseSpec> pedigrees = {test_support::DoublingPedigree(9),
                                                         test_support::ChainPedigree(200)};
  for (std::size_t i = 0; i < pedigrees.size(); ++i) {
    const std::string folder = scratch / ("pedigree" + std::to_string(i));
    // The folder has to exist before the database is written into it.
    scratch.MakeFolder("pedigree" + std::to_string(i));
    std::string error;
    ASSERT_TRUE(dbwriter::WriteDatabase(pedigrees[i], folder, error)) << error;
    databases.push_back(folder);
  }
  for (std::size_t i = 0; i < databases.size(); ++i) {
    const std::string once = scratch / ("once" + std::to_string(i)), twice = scratch / ("twice" + std::to_string(i));
    // For i = 0 the sample becomes once0.ged and then folder once0; the second call turns once0
    // into twice0.ged and twice0.
    ExportAndImport(databases[i], once, scratch);
    ExportAndImport(once, twice, scratch);
    ExpectSameFiles(once, twice);
    // Stricter than the line above: it also rules out a first round that changes the database and
    // a second that merely repeats the change.
    ExpectSameFiles(databases[i], once);
    EXPECT_EQ(ReadBytes(once + ".ged"), ReadBytes(twice + ".ged"));
  }
}

TEST(KinreachExportTest, WritesTheSampleOnStandardOutputOrIntoAFileReplacedWhole) {
  ScratchFolder scratch;
  const std::string sample = SampleCopy(scratch);
  const ProgramOutcome shown = RunProgram(kExport, Quoted(sample), scratch);
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.err, "kinreach-export: left out 1 deleted individual\n");
  // The expected text stops before the version number, so a new version does not break the test.
  EXPECT_TRUE(shown.out.starts_with("0 HEAD\n1 SOUR KINREACH\n2 VERS ")) << shown.out;
  EXPECT_TRUE(shown.out.ends_with("\n0 TRLR\n"));
  EXPECT_NE(shown.out.find("0 @I23@ INDI\n1 NAME John /Thornby/\n"), std::string::npos);
  // A double-dated year: the second year is written by its last two digits, 1731/32 for 1731 and
  // 1732.
  EXPECT_NE(shown.out.find("2 DATE 17 FEB 1731/32\n"), std::string::npos);

  // Leftover content makes the next run replace a file instead of creating one.
  scratch.Write("old.ged", "old");
  const ProgramOutcome written = RunProgram(kExport, "--gedcom=5.5.1 --output " + Quoted(scratch / "old.ged") + " " +
                                                         Quoted(sample), scratch);
  EXPECT_EQ(written.status, 0) << written.err;
  // Equality also shows that 5.5.1 is the default, since the first run named no version.
  EXPECT_EQ(ReadBytes(scratch / "old.ged"), shown.out);

  const ProgramOutcome v70 = RunProgram(kExport, "--gedcom 7.0 " + Quoted(sample), scratch);
  EXPECT_EQ(v70.status, 0) << v70.err;
  EXPECT_TRUE(v70.out.starts_with("0 HEAD\n1 GEDC\n2 VERS 7.0\n")) << v70.out;

  // Into a folder that is not there: nothing written, the reason told.
  const std::string nowhere = scratch / "missing/out.ged";
  const ProgramOutcome failed = RunProgram(kExport, "-o " + Quoted(nowhere) + " " + Quoted(sample), scratch);
  EXPECT_EQ(failed.status, 1);
  // The GEDCOM text must not fall back to standard output when its file cannot be written.
  EXPECT_EQ(failed.out, "");
  EXPECT_TRUE(failed.err.starts_with("kinreach-export: cannot write " + nowhere + ": ")) << failed.err;
  EXPECT_FALSE(std::filesystem::exists(scratch / "missing"));
}

TEST(KinreachExportTest, AFolderWithoutADatabaseOrInUseFailsAndAWrongCommandLineIsRefused) {
  ScratchFolder scratch;
  scratch.MakeFolder("empty");
  const ProgramOutcome empty = RunProgram(kExport, Quoted(scratch / "empty"), scratch);
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "kinreach-export: " + scratch / "empty" + " holds no database (INDIV2.DAT)\n");

  const std::string busy = scratch / "busy";
  scratch.MakeFolder("busy");
  std::string error;
  ASSERT_TRUE(dbwriter::WriteDatabase(test_support::ChainPedigree(2), busy, error)) << error;
  {
    // The test process holds the lock while the export runs as another process. The inner block
    // ends the lock's life, so the same folder must export again right after it.
    platform::FolderLock lock;
    ASSERT_TRUE(lock.TryLockFolder(busy));
    const ProgramOutcome locked = RunProgram(kExport, Quoted(busy), scratch);
    EXPECT_EQ(locked.status, 1);
    EXPECT_EQ(locked.out, "");
    EXPECT_EQ(locked.err, "kinreach-export: " + busy + ": another program is writing or counting in this database folder\n");
  }
  EXPECT_EQ(RunProgram(kExport, Quoted(busy), scratch).status, 0);

  // Messages name the option by its long form even when the short one was typed: "-o a -o b" is
  // answered with "--output: given twice".
  test_support::ExpectMistakesRefused("kinreach-export",
                                      {{"--gedcom 6 " + Quoted(busy), "--gedcom: 6 is not one of 5.5.1, 7.0"},
                                       {"-o a -o b " + Quoted(busy), "--output: given twice"},
                                       {Quoted(busy) + " -o", "--output: needs a value"},
                                       {"--svg x " + Quoted(busy), "--svg: unknown option"}},
                                      [&](const std::string& arguments) { return RunProgram(kExport, arguments, scratch); });
  // No database and two databases: a wrong number of arguments gets the usage text instead of a
  // message about one option.
  for (const std::string& arguments : {std::string(), Quoted(busy) + " " + Quoted(busy)}) {
    const ProgramOutcome outcome = RunProgram(kExport, arguments, scratch);
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_TRUE(outcome.err.starts_with("Usage: kinreach-export ")) << outcome.err;
  }
  // The database was exported successfully above, so the status 1 here comes from the output that
  // cannot be written.
  const ProgramOutcome full = test_support::RunProgramOnFullDevice(kExport, Quoted(busy), scratch);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, test_support::FullDeviceMessage("kinreach-export"));
}

}  // namespace
}  // namespace kinreach
