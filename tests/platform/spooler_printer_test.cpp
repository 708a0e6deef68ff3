/*
 * Runs the printer against a shell script named lpr that stores what it is sent in a scratch
 * folder. PrintLine starts the spooler with the first line of a job, and EndJob closes the job,
 * waits for the spooler and reports how it ended. A script must therefore be installed before the
 * first line, and its output is read only after the job has ended. Several tests also check that
 * no child process is left behind.
 */
#include "platform/spooler_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace kinreach::platform {
namespace {

using test_support::ReadBytes;
using test_support::ScratchFolder;

// A stand-in `lpr` first on PATH, written as a shell script; "@" in the
// script stands for the test's folder.
class SpoolerPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this, writing to a script that has already exited would end the whole test process
    // by a signal; ignored, it becomes a write error the printer can handle.
    signal(SIGPIPE, SIG_IGN);  // as the program does
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    folder_.MakeFolder("bin");
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

  void InstallLpr(const std::string& body) {
    std::string script = "#!/bin/sh\n";
    for (char c : body) {
      if (c == '@') {
        script += folder_.Path().string();
      } else {
        script += c;
      }
    }
    folder_.Write("bin/lpr", script + "\n");
    chmod((folder_ / "bin/lpr").c_str(), 0755);
    // Built from the saved PATH, so a test that installs several scripts in turn does not lengthen
    // it each time.
    setenv("PATH", (folder_ / "bin" + ":" + oldPath_).c_str(), 1);
  }
  // Only the "bin" folder is left on PATH, and it is empty until InstallLpr runs, so a real lpr
  // cannot be found either.
  void RemoveLprFromPath() { setenv("PATH", (folder_ / "bin").c_str(), 1); }

  std::string Captured(const std::string& file = "job") const { return ReadBytes(folder_ / file); }

  // Prints the lines as one job; gives the first failure's message, or "".
  static std::string PrintJob(SpoolerPrinter& printer, const std::vector<std::string>& lines) {
    std::string error;
    for (const std::string& line : lines) {
      // Returns without calling EndJob, so tests that then look for children also show that a
      // failed PrintLine has already waited for its own.
      if (!printer.PrintLine(line, error)) return error;
    }
    return printer.EndJob(error) ? "" : error;
  }

  // With no child at all, waitpid gives -1 and ECHILD. A running child would give 0 and an ended
  // but uncollected one its process number; WNOHANG keeps the check from blocking.
  static bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

  ScratchFolder folder_;
  std::string oldPath_;
};

// A name's control codes reach the printer as the symbols the screen shows.
TEST_F(SpoolerPrinterTest, EachJobReachesTheSpoolerAsUtf8WithCrLf) {
  // The script writes "JOB" once each time it is started and appends, so the file shows both the
  // number of jobs and where each begins.
  InstallLpr("printf 'JOB\\n' >> @/job; cat >> @/job");
  SpoolerPrinter printer;
  std::string error;
  EXPECT_TRUE(printer.EndJob(error)) << error;  // no lines: no job
  EXPECT_EQ(PrintJob(printer, {"  Ancestors of Ann", "", "Caf\x82 \xC9\xCD\xBB \xB2 \x11\x18\x19"}), "");
  EXPECT_EQ(PrintJob(printer, {" 2 "}), "");
  EXPECT_EQ(Captured(),
            "JOB\n"
            "  Ancestors of Ann\r\n\r\nCaf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 \xE2\x96\x93 \u25C4\u2191\u2193\r\n"
            "JOB\n"
            " 2 \r\n");
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(SpoolerPrinterTest, TheSpoolerCannotWriteOnTheScreenNorInheritDescriptors) {
  InstallLpr(
      "out=$(readlink /proc/$$/fd/1); err=$(readlink /proc/$$/fd/2)\n"
      "leak=none; [ -e /proc/$$/fd/50 ] && leak=50\n"
      "printf '%s %s %s' \"$out\" \"$err\" \"$leak\" > @/info\n"
      "cat > /dev/null");
  // A descriptor made by dup2 is not closed on exec, so the script would see 50 unless the printer
  // keeps it from the child.
  ASSERT_EQ(dup2(STDIN_FILENO, 50), 50);  // a descriptor the child must not get
  SpoolerPrinter printer;
  const std::string failure = PrintJob(printer, {"line"});
  close(50);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(Captured("info"), "/dev/null /dev/null none");
}

TEST_F(SpoolerPrinterTest, ASpoolerThatFailsIsAPrinterFailure) {
  struct Case {
    const char* lpr;
    const char* error;
  };
  // The first and third scripts never read their input, so a line may fail to be written or may
  // vanish into the pipe. Either way the message must tell how lpr ended, not that a write failed.
  const Case cases[] = {
      {"exit 1", "lpr ended with status 1"},
      {"cat > /dev/null; exit 3", "lpr ended with status 3"},
      {"kill -9 $$", "lpr ended by signal 9"},
  };
  for (const Case& c : cases) {
    InstallLpr(c.lpr);
    SpoolerPrinter printer;
    EXPECT_EQ(PrintJob(printer, {"one", "two", "three"}), c.error) << c.lpr;
    EXPECT_TRUE(NoChildLeft()) << c.lpr;
  }
}

TEST_F(SpoolerPrinterTest, AMissingSpoolerIsAPrinterFailure) {
  RemoveLprFromPath();
  SpoolerPrinter printer;
  std::string error;
  EXPECT_FALSE(printer.PrintLine("one", error));
  EXPECT_EQ(error, "lpr could not be started: No such file or directory");
  EXPECT_TRUE(printer.EndJob(error));  // nothing was started
}

TEST_F(SpoolerPrinterTest, ALongJobArrivesWhole) {
  InstallLpr("cat > @/job");
  std::vector<std::string> lines;
  std::string expected;
  // About 489,000 bytes in all, so the printer has to wait while the script empties the pipe and
  // lose nothing when it fills.
  for (int i = 0; i < 20000; ++i) {  // far more than a pipe holds
    lines.push_back("Generation " + std::to_string(i) + " \xCD\xCD");
    expected += "Generation " + std::to_string(i) + " \xE2\x95\x90\xE2\x95\x90\r\n";
  }
  SpoolerPrinter printer;
  EXPECT_EQ(PrintJob(printer, lines), "");
  EXPECT_EQ(Captured(), expected);
}

TEST_F(SpoolerPrinterTest, ThePrinterEndsAnOpenJobWhenItGoes) {
  InstallLpr("cat > @/job");
  {
    // The inner block ends the printer without EndJob. Its destructor must both close the pipe and
    // wait; otherwise a child could remain or the file be read too early.
    SpoolerPrinter printer;
    std::string error;
    ASSERT_TRUE(printer.PrintLine("unfinished", error)) << error;
  }
  EXPECT_TRUE(NoChildLeft());
  EXPECT_EQ(Captured(), "unfinished\r\n");
}

}  // namespace
}  // namespace kinreach::platform
