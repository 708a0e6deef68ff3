// A GEDCOM file typed at "Location of PAF database: ": read into memory by
// the importer, what the import did shown once on a screen of its own, and
// counted with the list files in a private folder; one that cannot be read
// is refused on the message row and the location menu comes back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <set>
#include <string>

#include "tests/driver/dialogue_fixture.h"

namespace kinreach::driver::test {
namespace {

using platform::MemoryBackend;

// Thomas (RIN 3), son of John (RIN 1) and Mary (RIN 2), whose father is
// William (RIN 4). Mary's second FAMC is a loss of the import.
constexpr std::string_view kFamily =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 RIN 3\n1 NAME Thomas /Ashdown/\n1 SEX M\n1 FAMC @F1@\n"
    "0 @I2@ INDI\n1 RIN 1\n1 NAME John /Ashdown/\n1 SEX M\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 RIN 2\n1 NAME Mary /Dupré/\n1 SEX F\n1 FAMS @F1@\n1 FAMC @F2@\n1 FAMC @F3@\n"
    "0 @I4@ INDI\n1 RIN 4\n1 NAME William /Dupré/\n1 SEX M\n1 FAMS @F2@\n"
    "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
    "0 @F2@ FAM\n1 HUSB @I4@\n1 CHIL @I3@\n"
    "0 @F3@ FAM\n1 CHIL @I3@\n"
    "0 TRLR\n";

class GedcomLocationTest : public DialogueTest {
 protected:
  GedcomLocationTest() {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) oldRuntime_ = old;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  }
  ~GedcomLocationTest() override {
    if (oldRuntime_) {
      setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

  void TypeLocation(std::string_view typed) {
    Choose('4');
    TypeLine(typed);
  }

  test_support::ScratchFolder runtime;

 private:
  std::optional<std::string> oldRuntime_;
};

TEST_F(GedcomLocationTest, ATypedGedcomFileIsCountedInMemory) {
  folder.Write("tree/family.ged", std::string(kFamily));
  TypeLocation("tree\\FAMILY.GED");
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownRow(1), Padded("RINs from the individuals' RIN or REFN tags", 80));
    EXPECT_EQ(MemoryBackend::ShownRow(2), Padded("1 family of parents dropped (an individual keeps the first)", 80));
    EXPECT_EQ(MemoryBackend::ShownRow(3), Padded("read 4 individuals and 3 marriages into memory", 80));
    EXPECT_EQ(MemoryBackend::ShownText(24, 33, 11), "Hit <Enter>");
  });
  Enter();
  ExpectStartMenuOverBaseScreen();
  KnowRin("3", 'y');
  Choose('1');
  screen.Call([this] {
    EXPECT_EQ(MemoryBackend::ShownRow(2).substr(0, 30), "   Generation #  2 has      2 ");
    EXPECT_EQ(MemoryBackend::ShownRow(3).substr(0, 30), "   Generation #  3 has      1 ");
    EXPECT_EQ(folder.Names("tree"), std::set<std::string>({"family.ged"}));
    const std::set<std::string> made = runtime.Names();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(runtime.Names(*made.begin()).count("KR01.LST"), 1u);
  });
  Enter();
  AtMenu([this] {
    EXPECT_TRUE(runtime.Names().empty());
    // The losses are not told again: the screen is the menu's alone.
    EXPECT_EQ(MemoryBackend::ShownScreen().find("dropped"), std::string::npos);
  });
  LeaveProgram();
  Run();
}

// The summary says what kinreach-import says: why the xref ids gave no
// RINs, and the RINs left free.
TEST_F(GedcomLocationTest, TheSummaryNamesTheIdThatBrokeTheXrefRuleAndTheFreeRins) {
  folder.Write("ids.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I4@ INDI\n1 NAME Ann\n0 @P9@ INDI\n1 NAME Bo\n0 TRLR\n");
  TypeLocation("ids.ged");
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownRow(1).find("RINs in file order"), 0u) << MemoryBackend::ShownRow(1);
    EXPECT_NE(MemoryBackend::ShownScreen().find("@P9@ has another prefix"), std::string::npos)
        << MemoryBackend::ShownScreen();
    EXPECT_NE(MemoryBackend::ShownScreen().find("read 2 individuals and 0 marriages into memory"), std::string::npos);
  });
  Enter();
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

// The file is named as typed; the location menu is shown again.
TEST_F(GedcomLocationTest, AGedcomFileThatCannotBeReadIsRefusedAndTheLocationAskedAgain) {
  folder.Write("notes.ged", "not a family\n");
  folder.MakeFolder("folder.ged");
  folder.Write("family.ged", std::string(kFamily));
  const struct {
    std::string_view typed, refusal;
  } cases[] = {
      {"missing.ged", "Cannot read missing.ged: No such file or directory."},
      {"folder.ged", "Cannot read folder.ged: not a regular file."},
      {"NOTES.GED", "NOTES.GED: not a GEDCOM file: it does not begin with \"0 HEAD\"."},
  };
  for (const auto& c : cases) {
    TypeLocation(c.typed);
    screen.Call([&c] {
      EXPECT_EQ(MemoryBackend::ShownRow(23), Padded(std::string(c.refusal) + "  Hit <Enter>", 80)) << c.typed;
    });
    Enter();
    AtMenu([] { ExpectMenuShown(kLocationMenu); });
  }
  TypeLocation("family.ged");
  Enter();  // past the import's summary
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

// A file of more individuals than a database holds is refused with their
// number and the programs that read it, the whole refusal over the two
// message rows; a long name gives up its start, the refusal none of its end.
TEST_F(GedcomLocationTest, AGedcomFileTooBigForADatabaseIsRefusedWhole) {
  std::string big = "0 HEAD\n1 CHAR UTF-8\n";
  for (int i = 1; i <= 32767; ++i) big += "0 @I" + std::to_string(i) + "@ INDI\n";
  big += "0 TRLR\n";
  const std::string longFolder(40, 'd');
  folder.Write("big.ged", big);
  folder.Write(longFolder + "/big.ged", big);
  const std::string reason = "the file holds 32767 INDI records; a database holds at most 32766";
  const std::string programs = "(kinreach-count and kinreach-find read such a file directly).  Hit <Enter>";
  const struct {
    std::string typed, upper, lower;
  } cases[] = {
      {"big.ged", "big.ged: " + reason, programs},
      // Both rows full: the name's end, then the whole refusal.
      {longFolder + "\\big.ged", "\x11" + std::string(10, 'd') + "\\big.ged: the file holds 32767 INDI records; a database holds at most",
       "32766 (kinreach-count and kinreach-find read such a file directly).  Hit <Enter>"},
  };
  for (const auto& c : cases) {
    TypeLocation(c.typed);
    screen.Call([&c] {
      EXPECT_EQ(MemoryBackend::ShownRow(23), Padded(c.upper, 80)) << c.typed;
      EXPECT_EQ(MemoryBackend::ShownRow(24), Padded(c.lower, 80)) << c.typed;
    });
    Enter();
    AtMenu([] { ExpectMenuShown(kLocationMenu); });
  }
  folder.Write("family.ged", std::string(kFamily));
  TypeLocation("family.ged");
  Enter();  // past the import's summary
  ExpectStartMenuOverBaseScreen();
  LeaveProgram();
  Run();
}

}  // namespace
}  // namespace kinreach::driver::test
