// The individuals described on several threads: the import is the same as
// on one, a worker's failure is made good on the calling thread, and a
// failure there comes back to the caller with every thread joined.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "gedcom/gedcom_describe_threads.h"
#include "gedcom/gedcom_import.h"

namespace kinreach::gedcom {
namespace {

// Individual n's xref, every eleventh with a tab in it.
std::string Pointer(int n) { return "@I" + std::to_string(n) + (n % 11 == 0 ? "\t" : "") + "@"; }

// `count` individuals, most of them with a loss of some kind, each the
// child of individuals 2n and 2n + 1.
std::string LossyGedcom(int count) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  for (int n = 1; n <= count; ++n) {
    const std::string id = std::to_string(n);
    text += "0 " + Pointer(n) + " INDI\n";
    switch (n % 5) {
      case 0: text += "1 NAME Bartholomew-Maximilian /Featherstonehaugh" + id + "/\n"; break;
      case 1: text += "1 NAME Ann Jo Kay Lou /Lee/\n1 NAME Other /Name/\n"; break;
      case 2: text += "1 NAME Zo\xC3\xAB /\xC5\x81\xC3\xB3" "d\xC5\xBA/\n"; break;
      case 3: text += "1 NAME Tom /Day/\n1 BIRT\n2 DATE FROM 1801 TO 1802\n1 BIRT\n2 DATE 1801\n"; break;
      default: text += "1 NAME Kit /Vale/\n1 DEAT\n2 PLAC a, b, c, d, e, f\n"; break;
    }
    text += "1 SEX " + std::string(n % 2 == 0 ? "M" : "F") + "\n";
    if (2 * n <= count) text += "1 FAMC @F" + id + "@\n";
    if (n % 13 == 0) text += "1 FAMC @F999999@\n";
  }
  for (int n = 1; 2 * n <= count; ++n) {
    text += "0 @F" + std::to_string(n) + "@ FAM\n1 HUSB " + Pointer(2 * n) + "\n";
    if (2 * n + 1 <= count) text += "1 WIFE " + Pointer(2 * n + 1) + "\n";
    text += "1 CHIL " + Pointer(n) + "\n";
  }
  return text + "0 TRLR\n";
}

// What an import gives its outputs, made with `threads` threads.
struct ImportOutputs {
  paf::DatabaseBytes files;
  std::vector<std::string> ids;
  std::vector<std::string> lossLines;
  std::vector<std::string> detailLines;
  dbwriter::DatabaseSpec described;
};

// `losses`: the report the import starts from, full or of counts only.
ImportOutputs ImportOn(const std::string& gedcom, unsigned threads, LossReport losses = {}) {
  GedcomImport imported;
  imported.losses = std::move(losses);
  ImportOutputs outputs;
  std::string error;
  EXPECT_TRUE(ImportGedcom(gedcom, imported, error, &outputs.described, threads)) << error;
  for (const IndividualIdList::Id id : imported.individualIds) {
    outputs.ids.push_back(std::string(id.xref) + " " + std::to_string(id.rin) + " " + std::string(id.name));
  }
  outputs.lossLines = imported.losses.Lines();
  outputs.detailLines = imported.losses.DetailLines();
  EXPECT_TRUE(imported.database.Finish(outputs.files, error)) << error;
  return outputs;
}

TEST(GedcomDescribeThreadsTest, AnImportOnSeveralThreadsIsTheImportOnOne) {
  // Not a whole number of batches, and more than one batch for each thread.
  const std::string gedcom = LossyGedcom(2345);
  const ImportOutputs one = ImportOn(gedcom, 1);
  ASSERT_EQ(one.ids.size(), 2345u);
  ASSERT_GT(one.detailLines.size(), 2345u);  // losses in most records, of many kinds
  ASSERT_GE(one.lossLines.size(), 8u);
  for (const unsigned threads : {2u, 3u, 8u, 40u}) {
    const ImportOutputs several = ImportOn(gedcom, threads);
    EXPECT_EQ(several.files, one.files) << threads << " threads";
    EXPECT_EQ(several.ids, one.ids) << threads << " threads";
    EXPECT_EQ(several.lossLines, one.lossLines) << threads << " threads";
    EXPECT_EQ(several.detailLines, one.detailLines) << threads << " threads";
    EXPECT_EQ(several.described, one.described) << threads << " threads";
  }
}

// A file whose links are lost in each way the family graph drops one, with
// a character set noted as unknown.
constexpr std::string_view kLostLinks =
    "0 HEAD\n1 CHAR MADEUP\n"
    "0 @I1@ INDI\n1 NAME A /B/\n1 FAMC @F1@\n1 FAMC @F2@\n"  // F2 dropped as a second family of parents
    "0 @I1@ INDI\n"                                          // its xref repeated
    "0 @I2@ INDI\n1 NAME Zo\xC3\xAB /\xE2\x82\xAC/\n1 FAMC @F2@\n"  // F2 makes I2 its own ancestor
    "0 @I3@ INDI\n"
    "0 @F1@ FAM\n1 HUSB @I2@\n1 HUSB @I3@\n1 CHIL @I3@\n1 CHIL @I1@\n"  // a second HUSB, a CHIL without FAMC
    "0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n1 WIFE @I9@\n"  // a link to no record
    "0 TRLR\n";

TEST(GedcomDescribeThreadsTest, AReportOfCountsOnlyCountsTheLossesOfTheFullOne) {
  for (const std::string& gedcom : {LossyGedcom(2345), std::string(kLostLinks)}) {
    const ImportOutputs full = ImportOn(gedcom, 1);
    ASSERT_GE(full.lossLines.size(), 7u);  // a note and many kinds of loss
    for (const unsigned threads : {1u, 8u}) {
      const ImportOutputs counted = ImportOn(gedcom, threads, LossReport::CountsOnly());
      EXPECT_EQ(counted.lossLines, full.lossLines) << threads << " threads";
      EXPECT_EQ(counted.detailLines, std::vector<std::string>{}) << threads << " threads";
      EXPECT_EQ(counted.files, full.files) << threads << " threads";
      EXPECT_EQ(counted.ids, full.ids) << threads << " threads";
      EXPECT_EQ(counted.described, full.described) << threads << " threads";
    }
  }
}

TEST(GedcomDescribeThreadsTest, AFileRefusedPartWayIsRefusedOnAnyNumberOfThreads) {
  // The line that is no GEDCOM line stands after many individuals, which
  // workers are describing by the time it is read.
  const std::string gedcom = LossyGedcom(3000);
  const std::string broken = gedcom.substr(0, gedcom.size() - 7) + "1 NAME\n2x TAG\n0 TRLR\n";
  for (const unsigned threads : {1u, 8u}) {
    GedcomImport imported;
    std::string error;
    EXPECT_FALSE(ImportGedcom(broken, imported, error, nullptr, threads)) << threads << " threads";
    EXPECT_TRUE(error.starts_with("line ") && error.ends_with(" is not a GEDCOM line (level, [@xref@], tag, [value])"))
        << error;
  }
}

// Where individual n's record stands in a text of records made up for it.
RecordSpan PlaceOf(std::size_t person) {
  return {static_cast<std::uint32_t>(3 * person), static_cast<std::uint32_t>(3 * person + 2),
          static_cast<std::int32_t>(person + 1)};
}

// Each record's loss stands on the same line, so that only the order in
// which the batches' reports are merged puts them in order.
void DescribeByPlace(std::size_t person, RecordSpan record, GedcomFile&, LossReport& losses,
                     DescribedIndividual& described) {
  const RecordSpan expected = PlaceOf(person);
  EXPECT_TRUE(record.begin == expected.begin && record.end == expected.end && record.firstLine == expected.firstLine)
      << person;
  described.xref = std::to_string(person);
  losses.Add(Loss::NameCut, {7, "@" + described.xref + "@", "NAME", ""});
}

// `count` individuals found, then handed over.
void DescribeInFileOrder(std::size_t count, unsigned threads, const DescribeRecord& describe,
                         const HandOverRecord& handOver, LossReport& losses) {
  IndividualDescriber describer(threads, describe);
  for (std::size_t person = 0; person < count; ++person) describer.Found(PlaceOf(person));
  describer.HandOver(handOver, losses);
}

TEST(GedcomDescribeThreadsTest, HandsOverAndMergesLossesInFileOrder) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{129}, std::size_t{5000}}) {
    for (const unsigned threads : {1u, 4u}) {
      std::vector<std::string> handed;
      LossReport losses;
      losses.Add(Loss::LinkBroken, {7, "@before@", "FAMC", ""});
      DescribeInFileOrder(
          count, threads, DescribeByPlace,
          [&](std::size_t person, DescribedIndividual& described) {
            EXPECT_EQ(described.xref, std::to_string(person));
            handed.push_back(described.xref);
          },
          losses);
      ASSERT_EQ(handed.size(), count) << threads << " threads";
      const std::vector<std::string> details = losses.DetailLines();
      ASSERT_EQ(details.size(), count + 1);
      EXPECT_EQ(details[0], "line 7 @before@ FAMC: points to no record of the file; kept nothing");
      for (std::size_t person = 0; person < count; ++person) {
        ASSERT_EQ(handed[person], std::to_string(person)) << threads << " threads";
        ASSERT_EQ(details[person + 1], "line 7 @" + std::to_string(person) + "@ NAME: longer than 16 characters; kept nothing")
            << threads << " threads";
      }
      EXPECT_EQ(losses.Count(Loss::NameCut), static_cast<int>(count));
    }
  }
}

TEST(GedcomDescribeThreadsTest, DescribesWhileTheRecordsAreStillFound) {
  // The calling thread finds a few batches' records, then waits for a
  // worker to describe one before it finds the rest.
  std::mutex mutex;
  std::condition_variable describedOne;
  bool anyDescribed = false;
  const auto describe = [&](std::size_t person, RecordSpan record, GedcomFile& lines, LossReport& report,
                            DescribedIndividual& d) {
    DescribeByPlace(person, record, lines, report, d);
    std::lock_guard lock(mutex);
    anyDescribed = true;
    describedOne.notify_all();
  };
  IndividualDescriber describer(4, describe);
  std::size_t person = 0;
  for (; person < 300; ++person) describer.Found(PlaceOf(person));
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(describedOne.wait_for(lock, std::chrono::seconds(60), [&] { return anyDescribed; }));
  }
  for (; person < 1000; ++person) describer.Found(PlaceOf(person));
  std::vector<std::size_t> handed;
  LossReport losses;
  describer.HandOver([&](std::size_t p, DescribedIndividual&) { handed.push_back(p); }, losses);
  ASSERT_EQ(handed.size(), 1000u);
  for (std::size_t p = 0; p < handed.size(); ++p) ASSERT_EQ(handed[p], p);
  EXPECT_EQ(losses.Count(Loss::NameCut), 1000);
}

TEST(GedcomDescribeThreadsTest, TheCallingThreadDescribesWhileItWaitsForTheWorkers) {
  // Both workers wait in their first description until the calling thread
  // has described a record of its own, and the hand-over begins only once
  // they wait: only a calling thread that describes while it waits for the
  // first batch goes on.
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
  int workersWaiting = 0;
  bool callerDescribed = false;
  bool workersWaitedInVain = false;
  const auto describe = [&](std::size_t person, RecordSpan record, GedcomFile& lines, LossReport& report,
                            DescribedIndividual& d) {
    {
      std::unique_lock lock(mutex);
      if (std::this_thread::get_id() == caller) {
        callerDescribed = true;
      } else if (!callerDescribed && !workersWaitedInVain) {
        ++workersWaiting;
        changed.notify_all();
        workersWaitedInVain = !changed.wait_for(lock, std::chrono::seconds(60), [&] { return callerDescribed; });
      }
    }
    changed.notify_all();
    DescribeByPlace(person, record, lines, report, d);
  };
  IndividualDescriber describer(2, describe);
  for (std::size_t person = 0; person < 1000; ++person) describer.Found(PlaceOf(person));
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return workersWaiting == 2; }));
  }
  std::vector<std::size_t> handed;
  LossReport losses;
  describer.HandOver([&](std::size_t person, DescribedIndividual&) { handed.push_back(person); }, losses);
  EXPECT_FALSE(workersWaitedInVain);
  ASSERT_EQ(handed.size(), 1000u);
  for (std::size_t person = 0; person < handed.size(); ++person) ASSERT_EQ(handed[person], person);
}

TEST(GedcomDescribeThreadsTest, AWorkersFailureIsMadeGoodOnTheCallingThread) {
  // A worker's want of memory, which the calling thread does not share.
  constexpr std::size_t kCount = 3000;
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::string> handed;
  LossReport losses;
  const auto describe = [&](std::size_t person, RecordSpan record, GedcomFile& lines, LossReport& report,
                            DescribedIndividual& d) {
    if (person >= 1000 && std::this_thread::get_id() != caller) throw std::bad_alloc();
    DescribeByPlace(person, record, lines, report, d);
  };
  DescribeInFileOrder(
      kCount, 6, describe, [&](std::size_t, DescribedIndividual& d) { handed.push_back(d.xref); }, losses);
  ASSERT_EQ(handed.size(), kCount);
  const std::vector<std::string> details = losses.DetailLines();
  ASSERT_EQ(details.size(), kCount);
  for (std::size_t person = 0; person < kCount; ++person) {
    ASSERT_EQ(handed[person], std::to_string(person));
    ASSERT_EQ(details[person], "line 7 @" + std::to_string(person) + "@ NAME: longer than 16 characters; kept nothing");
  }
}

TEST(GedcomDescribeThreadsTest, AFailureOnAnyThreadReachesTheCallerWithEveryThreadJoined) {
  struct Case {
    const char* name;
    std::size_t describeFails;  // the person whose description throws; none past the count
    std::size_t handOverFails;
  };
  constexpr std::size_t kCount = 3000;
  const Case cases[] = {
      {"description", 1700, kCount},
      {"first description", 0, kCount},
      {"hand-over", kCount, 400},
  };
  for (const Case& c : cases) {
    for (const unsigned threads : {1u, 6u}) {
      std::size_t handed = 0;
      LossReport losses;
      const auto describe = [&](std::size_t person, RecordSpan record, GedcomFile& lines, LossReport& report,
                                DescribedIndividual& d) {
        if (person == c.describeFails) throw std::bad_alloc();
        DescribeByPlace(person, record, lines, report, d);
      };
      const auto handOver = [&](std::size_t person, DescribedIndividual&) {
        if (person == c.handOverFails) throw std::runtime_error("hand-over");
        EXPECT_EQ(person, handed++);
      };
      if (c.describeFails < kCount) {
        EXPECT_THROW(DescribeInFileOrder(kCount, threads, describe, handOver, losses), std::bad_alloc) << c.name;
        EXPECT_LE(handed, c.describeFails) << c.name;
      } else {
        EXPECT_THROW(DescribeInFileOrder(kCount, threads, describe, handOver, losses), std::runtime_error) << c.name;
        EXPECT_EQ(handed, c.handOverFails) << c.name;
      }
    }
  }
}

}  // namespace
}  // namespace kinreach::gedcom
