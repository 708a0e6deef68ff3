// The writer's files read back: the individual file through the program's
// reader, the marriage and name files byte by byte.
#include "dbwriter/database_writer.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "paf/database_switch.h"
#include "paf/individual_file.h"
#include "paf/packed_date.h"
#include "platform/dos_files.h"
#include "platform/folder_lock.h"
#include "tests/dbwriter/database_bytes.h"
#include "tests/support/read_failure.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::dbwriter {
namespace {

using test_support::Bytes;
using test_support::NameFile;

class DatabaseWriterTest : public ::testing::Test {
 protected:
  DatabaseWriterTest() { platform::SetStartFolder(folder_.Path()); }

  void Write(const DatabaseSpec& database) {
    std::string error;
    ASSERT_TRUE(WriteDatabase(database, folder_.Path(), error)) << error;
  }
  paf::IndividualRecord Read(paf::Rin rin) {
    paf::IndividualRecord record;
    paf::ReadIndividual(database_, rin, record);
    return record;
  }
  Bytes File(const std::string& name) const { return folder_.ReadFile(name); }
  NameFile Names() const { return NameFile(File("NAME2.DAT")); }

  paf::Database database_{"A:", test_support::ThrowOnReadFailure};
  test_support::ScratchFolder folder_;
};

// Two individuals and a gap between them; names shared between people and
// places, and one spelt in two letter cases.
DatabaseSpec SmallDatabase() {
  DatabaseSpec database;
  IndividualSpec thomas;
  thomas.rin = 1;
  thomas.surname = "Ashdown";
  thomas.given1 = "Thomas";
  thomas.given2 = "Edward";
  thomas.title = "Rev.";
  thomas.sex = 'M';
  thomas.birth = {"ABT 12 MAR 1850", "Leeds, Yorkshire, England"};
  thomas.christening = {"20 MAR 1850", "St Mary's, Leeds,Yorkshire , England"};
  thomas.death = {"1901", ""};
  thomas.burial = {"", "Leeds"};
  thomas.parentMarriage = 2;
  IndividualSpec mary;
  mary.rin = 3;
  mary.surname = "ASHDOWN";
  mary.given1 = "Leeds";
  mary.given2 = "Bartholomew-Jane";  // 16 characters
  mary.sex = 'F';
  database.individuals = {thomas, mary};
  database.marriages = {{4, 1, 3}, {2, 3, 0}};
  return database;
}

TEST_F(DatabaseWriterTest, IndividualsReadBackFieldForField) {
  Write(SmallDatabase());
  EXPECT_EQ(paf::ReadHighestRin(database_), 3);
  const Bytes individuals = File("INDIV2.DAT");
  ASSERT_EQ(individuals.size(), 4u * 92);
  EXPECT_EQ(std::string(individuals.begin(), individuals.begin() + 11), "          3");
  EXPECT_EQ(Bytes(individuals.begin() + 11, individuals.begin() + 92), Bytes(81, 0));

  const NameFile names = Names();
  const auto text = [&names](std::int16_t number) { return names.Text(number); };
  const paf::IndividualRecord thomas = Read(1);
  EXPECT_EQ(text(thomas.surname), "Ashdown");
  EXPECT_EQ(text(thomas.given1), "Thomas");
  EXPECT_EQ(text(thomas.given2), "Edward");
  EXPECT_EQ(thomas.given3, 0);
  EXPECT_EQ(text(thomas.nameTitle), "Rev.");
  EXPECT_EQ(thomas.sex[0], 'M');
  EXPECT_EQ(thomas.birthDate, paf::PackDate(1850, 3, 12, paf::kQualifierAbout, 0));
  EXPECT_EQ(thomas.christeningDate, paf::PackDate(1850, 3, 20, paf::kQualifierPlain, 0));
  EXPECT_EQ(thomas.deathDate, paf::PackDate(1901, 0, 0, paf::kQualifierPlain, 0));
  EXPECT_EQ(thomas.burialDate, paf::PackedDate{});
  EXPECT_EQ((std::vector<std::string>{text(thomas.birthPlace1), text(thomas.birthPlace2), text(thomas.birthPlace3)}),
            (std::vector<std::string>{"Leeds", "Yorkshire", "England"}));
  EXPECT_EQ(thomas.birthPlace4, 0);
  EXPECT_EQ((std::vector<std::string>{text(thomas.christeningPlace1), text(thomas.christeningPlace2),
                                      text(thomas.christeningPlace3), text(thomas.christeningPlace4)}),
            (std::vector<std::string>{"St Mary's", "Leeds", "Yorkshire", "England"}));
  EXPECT_EQ(thomas.deathPlace1, 0);
  EXPECT_EQ(text(thomas.burialPlace1), "Leeds");
  EXPECT_EQ(thomas.parentMarriage, 2);

  paf::IndividualRecord deleted;
  deleted.sex[0] = 'D';
  EXPECT_EQ(Read(2), deleted);

  const paf::IndividualRecord mary = Read(3);
  EXPECT_EQ(mary.sex[0], 'F');
  EXPECT_EQ(text(mary.given2), "Bartholomew-Jane");
  EXPECT_EQ(mary.parentMarriage, 0);
  EXPECT_EQ(mary.birthDate, paf::PackedDate{});
}

// A date given as its stored bytes is written as them, beside a typed one.
TEST_F(DatabaseWriterTest, ADateGivenAsItsBytesIsWrittenAsThem) {
  DatabaseSpec database;
  IndividualSpec ruth;
  ruth.rin = 1;
  ruth.birth.date = "bytes 00 0C 02 00";
  ruth.death.date = "1901";
  database.individuals = {ruth};
  Write(database);
  EXPECT_EQ(Read(1).birthDate, (paf::PackedDate{0x00, 0x0C, 0x02, 0x00}));
  EXPECT_EQ(Read(1).deathDate, paf::PackDate(1901, 0, 0, paf::kQualifierPlain, 0));
}

TEST_F(DatabaseWriterTest, NamesAndPlacesShareOneNumberingAndCaseVariantsOneEntry) {
  DatabaseSpec database = SmallDatabase();
  database.individuals[1].death.place = database.individuals[0].birth.place;  // a place met again
  Write(database);
  const paf::IndividualRecord thomas = Read(1), mary = Read(3);
  EXPECT_EQ((std::vector{mary.deathPlace1, mary.deathPlace2, mary.deathPlace3, mary.deathPlace4}),
            (std::vector{thomas.birthPlace1, thomas.birthPlace2, thomas.birthPlace3, thomas.birthPlace4}));
  EXPECT_EQ(mary.surname, thomas.surname);  // "ASHDOWN" is "Ashdown", spelt as first given
  EXPECT_EQ(Names().Text(mary.surname), "Ashdown");
  EXPECT_EQ(mary.given1, thomas.birthPlace1);  // the given name and the town "Leeds"
  EXPECT_EQ(thomas.christeningPlace2, thomas.birthPlace1);
  EXPECT_EQ(thomas.burialPlace1, thomas.birthPlace1);
  // Ashdown, Thomas, Edward, Rev., Leeds, Yorkshire, England, St Mary's,
  // Bartholomew-Jane.
  EXPECT_EQ(Names().Count(), 9);
  EXPECT_TRUE(test_support::IsNameTree(Names()));
}

TEST_F(DatabaseWriterTest, MarriagesStandAtTheirNumbersAfterAZeroHeader) {
  Write(SmallDatabase());
  const Bytes marriages = File("MARR2.DAT");
  ASSERT_EQ(marriages.size(), 5u * 28);
  Bytes expected(5 * 28, 0);
  expected[2 * 28] = 3;      // marriage 2: first partner 3, no second
  expected[4 * 28] = 1;      // marriage 4: partners 1 and 3
  expected[4 * 28 + 2] = 3;
  EXPECT_EQ(marriages, expected);
}

TEST_F(DatabaseWriterTest, PartnersAreSixteenBitsLowByteFirst) {
  DatabaseSpec database;
  database.marriages = {{1, 10000, -2}};
  Write(database);
  const test_support::Partners partners = test_support::MarriagePartners(File("MARR2.DAT"), 1);
  EXPECT_EQ(partners.first, 10000);
  EXPECT_EQ(partners.second, -2);
  EXPECT_EQ(File("MARR2.DAT")[28], 0x10);
  EXPECT_EQ(File("MARR2.DAT")[29], 0x27);
}

TEST_F(DatabaseWriterTest, TheTreeIsBalancedAndOrderedByFoldedUnsignedBytes) {
  // Prefixes, case variants, and letters above 127 (0x82 is e acute), which
  // sort after Z only when bytes compare unsigned.
  const std::vector<std::string> texts = {
      "Ann",       "anna",         "ANNE",    "Anne", "\x82mile", "Emile", "zed", "Z", "[bracket", "a",
      "16-characters-xx", "Berthold", "Carl", "Dora", "Ebba", "Frode", "Gunn", "Hilde", "Ivar", "Jens",
      "K\x94ster", "Lars", "Mads", "Nora", "Ole", "Per", "Quist", "Ruth", "Sven", "Tove", "Ulla"};
  DatabaseSpec database;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    IndividualSpec individual;
    individual.rin = static_cast<std::int32_t>(i + 1);
    individual.surname = texts[i];
    database.individuals.push_back(individual);
  }
  Write(database);
  const NameFile names = Names();
  EXPECT_EQ(names.Count(), static_cast<int>(texts.size()) - 1);  // "Anne" is "ANNE"
  EXPECT_TRUE(test_support::IsNameTree(names));
  // Balanced: 30 entries fit in five levels.
  std::function<int(int)> depth = [&](int number) {
    return number == 0 ? 0 : 1 + std::max(depth(names.Lower(number)), depth(names.Higher(number)));
  };
  EXPECT_EQ(depth(1), 5);
}

TEST_F(DatabaseWriterTest, TheHeaderHoldsTheHighestRinRightAligned) {
  const struct {
    std::optional<std::int32_t> highestRin;
    const char* header;
  } cases[] = {
      {std::nullopt, "          2"},
      {1234, "       1234"},  // a header larger than the file
      {1234567890, " 1234567890"},
      {-1, "         -1"},
      {0, "          0"},
  };
  for (const auto& c : cases) {
    DatabaseSpec database;
    database.individuals.push_back({});
    database.individuals.back().rin = 2;
    database.highestRin = c.highestRin;
    Write(database);
    const Bytes individuals = File("INDIV2.DAT");
    ASSERT_EQ(individuals.size(), 3u * 92);
    EXPECT_EQ(std::string(individuals.begin(), individuals.begin() + 11), c.header);
  }
}

TEST_F(DatabaseWriterTest, AnEmptyDatabaseIsThreeHeaders) {
  Write(DatabaseSpec{});
  EXPECT_EQ(paf::ReadHighestRin(database_), 0);
  EXPECT_EQ(File("INDIV2.DAT").size(), 92u);
  EXPECT_EQ(File("MARR2.DAT"), Bytes(28, 0));
  EXPECT_EQ(File("NAME2.DAT"), Bytes(21, 0));
}

TEST_F(DatabaseWriterTest, WhatCannotBeWrittenIsRefusedAndNothingIsWritten) {
  const struct {
    const char* fault;
    std::function<void(DatabaseSpec&)> spoil;
    const char* message;
  } cases[] = {
      {"long surname", [](DatabaseSpec& d) { d.individuals[0].surname = "Seventeen-letters"; }, "RIN 1: "},
      {"zero byte in a name", [](DatabaseSpec& d) { d.individuals[0].given1 = std::string("Ann\0e", 5); },
       "RIN 1: a name holds a zero byte"},
      {"zero byte late in a long name",
       [](DatabaseSpec& d) { d.individuals[1].title = std::string("Fifteen-letter\0s", 16); },
       "RIN 3: a name holds a zero byte"},
      {"long place level", [](DatabaseSpec& d) { d.individuals[1].death.place = "Seventeen-letters, X"; },
       "RIN 3: \"Seventeen-letters\" is longer than 16"},
      {"five place levels", [](DatabaseSpec& d) { d.individuals[0].birth.place = "a,b,c,d,e"; },
       "more than four levels"},
      {"bad date", [](DatabaseSpec& d) { d.individuals[1].burial.date = "12 FOO 1850"; }, "RIN 3: date"},
      {"RIN 0", [](DatabaseSpec& d) { d.individuals[0].rin = 0; }, "RIN 0: "},
      {"RIN twice", [](DatabaseSpec& d) { d.individuals[1].rin = 1; }, "RIN 1: described twice"},
      {"huge RIN", [](DatabaseSpec& d) { d.individuals[1].rin = kMaxDescribedRin + 1; }, "a RIN is from 1"},
      {"marriage 0", [](DatabaseSpec& d) { d.marriages[0].number = 0; }, "marriage 0: "},
      {"marriage twice", [](DatabaseSpec& d) { d.marriages[0].number = 2; }, "marriage 2: described twice"},
      {"wide partner", [](DatabaseSpec& d) { d.marriages[1].secondPartner = 40000; }, "16 bits"},
      {"highest RIN too wide", [](DatabaseSpec& d) { d.highestRin = INT32_MIN; }, "does not fit"},
      // Of two faults, the same is told whatever the order they are met in.
      {"bad dates of two",
       [](DatabaseSpec& d) {
         d.individuals[0].death.date = "13 FOO 1850";
         d.individuals[1].birth.date = "12 BAR 1850";
       },
       "RIN 1: date \"13 FOO"},
      {"bad date, then RIN twice",
       [](DatabaseSpec& d) {
         d.individuals[0].birth.date = "12 FOO 1850";
         d.individuals[1].rin = 1;
       },
       "RIN 1: described twice"},
      {"bad date and wide partner",
       [](DatabaseSpec& d) {
         d.individuals[0].birth.date = "12 FOO 1850";
         d.marriages[1].secondPartner = 40000;
       },
       "16 bits"},
  };
  for (const auto& c : cases) {
    DatabaseSpec database = SmallDatabase();
    c.spoil(database);
    std::string error;
    EXPECT_FALSE(WriteDatabase(database, folder_.Path(), error)) << c.fault;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.fault << " gave: " << error;
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path())) << c.fault;
  }
}

TEST_F(DatabaseWriterTest, AFolderThatIsNotThereIsAnError) {
  std::string error;
  EXPECT_FALSE(WriteDatabase(SmallDatabase(), (folder_ / "missing"), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// A write that fails at any point leaves the database that was there, file
// for file, and no temporary file beside it.
class FailedWriteTest : public DatabaseWriterTest {
 protected:
  // A database whose marriage file is large: 30001 records of 28 bytes.
  static DatabaseSpec LargerDatabase() {
    DatabaseSpec database = SmallDatabase();
    database.marriages.push_back({30000, 1, 3});
    return database;
  }
  // Writes SmallDatabase() into `folder`, spoils the place with `spoil`,
  // and expects LargerDatabase() to fail with `error`, the old files
  // untouched.
  void ExpectFailure(const std::string& folder, const std::function<void()>& spoil, const std::string& expected) {
    std::string error;
    ASSERT_TRUE(WriteDatabase(SmallDatabase(), folder, error)) << error;
    const std::set<std::string> names = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"};
    std::map<std::string, std::string> before;
    for (const std::string& name : names) before[name] = test_support::ReadBytes(folder + "/" + name);
    spoil();
    error.clear();
    EXPECT_FALSE(WriteDatabase(LargerDatabase(), folder, error));
    EXPECT_EQ(error, expected);
    EXPECT_EQ(NamesIn(folder), names);  // no temporary file left
    for (const std::string& name : names) {
      if (std::filesystem::is_regular_file(folder + "/" + name)) {
        EXPECT_TRUE(test_support::ReadBytes(folder + "/" + name) == before[name]) << name << " changed";
      }
    }
  }
  static std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }
};

TEST_F(FailedWriteTest, AFolderInTheThirdFilesPlace) {
  const std::string folder = folder_.Path().string();
  ExpectFailure(
      folder,
      [&] {
        std::filesystem::remove(folder + "/NAME2.DAT");
        std::filesystem::create_directory(folder + "/NAME2.DAT");
      },
      "cannot write " + folder + "/NAME2.DAT: Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/NAME2.DAT"));
}

// The marriage file's temporary stands on a device that is always full.
TEST_F(FailedWriteTest, AFullDeviceUnderTheTemporary) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string folder = folder_.Path().string();
  ExpectFailure(
      folder,
      [&] { std::filesystem::create_symlink("/dev/full", folder + "/" + paf::TemporaryName("MARR2.DAT", ::getpid())); },
      "cannot write " + folder + "/MARR2.DAT: No space left on device");
}

// A file system of 256 KiB: the old database fits, the larger one's
// marriage file does not.
TEST_F(FailedWriteTest, AFullFileSystem) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
  const std::string folder = folder_ / "small";
  std::filesystem::create_directory(folder);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  }
  ExpectFailure(folder, [] {}, "cannot write " + folder + "/MARR2.DAT: No space left on device");
  ::umount2(folder.c_str(), MNT_DETACH);
}

// A killed writer leaves its lock file and its temporaries; the next write
// takes the lock over and clears them.
TEST_F(FailedWriteTest, LeftoversOfAKilledWriterAreCleared) {
  const std::string folder = folder_.Path().string();
  for (const char* name : {".kinreach.lock", ".INDIV2.DAT.kinreach-4000001", ".NAME2.DAT.kinreach-4000002"}) {
    folder_.Write(name, "left");
  }
  std::string error;
  EXPECT_TRUE(WriteDatabase(SmallDatabase(), folder, error)) << error;
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}));
}

// One write at a time in a folder, and one that is cut short between its
// renames never seen as a mix.
class OneWriteAtATimeTest : public FailedWriteTest {
 protected:
  // SmallDatabase() with every one of the three files changed.
  static DatabaseSpec Other() {
    DatabaseSpec database = LargerDatabase();
    IndividualSpec ruth;
    ruth.rin = 4;
    ruth.surname = "Whitcombe";
    database.individuals.push_back(ruth);
    return database;
  }
  // Starts a writer of Other() that stops after `renames` renames,
  // and gives its process id once it has stopped there.
  pid_t StoppedWriter(int renames) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv(kStopAfterRenamesVariable, std::to_string(renames).c_str(), 1);
      std::string error;
      WriteDatabase(Other(), folder_.Path().string(), error);
      ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WUNTRACED), child);
    EXPECT_TRUE(WIFSTOPPED(status)) << "the writer did not stop between its renames";
    return child;
  }
  static void Kill(pid_t writer) {
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
  }
  // The three files as the program's reader gives them.
  static paf::DatabaseBytes AsRead(paf::Database& database) {
    paf::DatabaseBytes bytes;
    for (std::size_t i = 0; i < paf::kDatabaseFileCount; ++i) {
      const auto file = static_cast<paf::DatabaseFile>(i);
      bytes[i].resize(database.FileSize(file));
      database.ReadBytes(file, 0, bytes[i].data(), bytes[i].size());
    }
    return bytes;
  }
  static paf::DatabaseBytes BytesOf(const DatabaseSpec& spec) {
    paf::DatabaseBytes bytes;
    std::string error;
    EXPECT_TRUE(DatabaseFileBytes(spec, bytes, error)) << error;
    return bytes;
  }
  paf::DatabaseBytes OnDisk() const {
    paf::DatabaseBytes bytes;
    for (std::size_t i = 0; i < paf::kDatabaseFileCount; ++i) bytes[i] = File(kNames[i]);
    return bytes;
  }
  static constexpr std::array<const char*, 3> kNames = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"};
};

// While another writer or a count holds the folder's lock, a write is
// refused and changes nothing.
TEST_F(OneWriteAtATimeTest, AWriteIsRefusedWhileTheFolderIsLocked) {
  const std::string folder = folder_.Path().string();
  Write(SmallDatabase());
  platform::FolderLock other;
  ASSERT_TRUE(other.TryLockFolder(folder));
  std::string error;
  EXPECT_FALSE(WriteDatabase(Other(), folder, error));
  EXPECT_EQ(error, folder + ": another program is writing or counting in this database folder");
  EXPECT_EQ(OnDisk(), BytesOf(SmallDatabase()));
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{".kinreach.lock", "INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}));
}

// A writer stopped after some of its three renames and killed there: the
// folder holds new files beside old ones, yet a reader reads the new
// database whole, and the next writer, even one that fails, first finishes
// the switch.
TEST_F(OneWriteAtATimeTest, AReaderSeesTheNewDatabaseWholeAndTheNextWriterFinishesIt) {
  const std::string folder = folder_.Path().string();
  for (int renames : {1, 2}) {
    std::string error;
    ASSERT_TRUE(WriteDatabase(SmallDatabase(), folder, error)) << error;
    const pid_t writer = StoppedWriter(renames);
    EXPECT_FALSE(WriteDatabase(SmallDatabase(), folder, error)) << "a second writer went on";
    EXPECT_EQ(error, folder + ": another program is writing or counting in this database folder");
    Kill(writer);
    const paf::DatabaseBytes disk = OnDisk(), small = BytesOf(SmallDatabase()), other = BytesOf(Other());
    for (std::size_t i = 0; i < disk.size(); ++i) {
      ASSERT_EQ(disk[i], i < static_cast<std::size_t>(renames) ? other[i] : small[i]) << kNames[i] << ": not a mix";
    }
    EXPECT_EQ(AsRead(database_), other) << renames << " renames";

    // A write that fails at its own temporary still finishes the switch.
    std::filesystem::create_symlink("/dev/full", folder + "/" + paf::TemporaryName("NAME2.DAT", ::getpid()));
    EXPECT_FALSE(WriteDatabase(SmallDatabase(), folder, error));
    EXPECT_EQ(OnDisk(), other) << renames << " renames";
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{kNames.begin(), kNames.end()})) << renames << " renames";
  }
}

// Files without a whole record, as another program leaves them or as a
// writer cut short in writing the record leaves them, read as they are,
// even beside a writer's temporary.
TEST_F(OneWriteAtATimeTest, WithoutAWholeRecordTheFilesReadAsTheyAre) {
  Write(SmallDatabase());
  folder_.WriteFile(paf::TemporaryName("MARR2.DAT", 77), BytesOf(Other())[1]);
  EXPECT_EQ(AsRead(database_), BytesOf(SmallDatabase()));
  folder_.Write(std::string(paf::kSwitchRecordName), "77");
  EXPECT_EQ(AsRead(database_), BytesOf(SmallDatabase()));
  folder_.Write(std::string(paf::kSwitchRecordName), paf::SwitchRecord(77));
  EXPECT_EQ(AsRead(database_)[1], BytesOf(Other())[1]);  // the checks above can fail
}

}  // namespace
}  // namespace kinreach::dbwriter
