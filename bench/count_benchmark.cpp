// The generation count over a pedigree whose generations double (the two
// ancestors of each generation are children of the same couple, so list
// file n holds 2^n lines made from just two individuals), over a
// royal-style pedigree and over a chain. Each count is reported in
// nanoseconds per list line beside, measured in the same run, the
// page-cache floor (the list files' bytes written and read back, nothing
// else) and the tight count of bench/tight_count.h, with the ratios to
// both and the peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ancestry/count_plan.h"
#include "ancestry/record_pedigree.h"
#include "bench/royal_pedigree.h"
#include "bench/tight_count.h"
#include "dbwriter/database_writer.h"
#include "driver/database_failure.h"
#include "driver/generation_count.h"
#include "driver/report_echo.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"
#include "tests/support/pedigrees.h"
#include "tests/support/list_folder.h"

namespace {

using namespace kinreach;

// An individual of a generated pedigree; RIN 1 starts.
dbwriter::IndividualSpec Person(std::int32_t rin, std::int16_t parentMarriage) {
  dbwriter::IndividualSpec person;
  person.rin = rin;
  person.surname = rin == 1 ? "START" : "ANCESTOR";
  person.sex = rin % 2 ? 'F' : 'M';
  person.parentMarriage = parentMarriage;
  return person;
}

std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kinreach-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Writes the database into a fresh folder, which drive A: then stands for;
// the folder, or "" when the benchmark is skipped.
std::string DatabaseFolder(benchmark::State& state, const dbwriter::DatabaseSpec& db) {
  const std::string folder = MakeFolder();
  std::string error;
  if (folder.empty() || !dbwriter::WriteDatabase(db, folder, error)) {
    state.SkipWithError(("cannot write the database: " + error).c_str());
    return {};
  }
  platform::SetStartFolder(folder);
  return folder;
}

// The whole count from `start`, its list files kept until the outcome goes.
driver::CountOutcome CountFrom(paf::Database& database, paf::Rin highestRin, paf::Rin start) {
  platform::MemoryBackend screen;
  driver::ReportEcho screenOnly;
  ancestry::RecordPedigree pedigree(database, highestRin, start);
  return driver::CountGenerations(test_support::DatabaseListFolder(database), pedigree,
                                  ancestry::PlanCount(pedigree, start), screenOnly);
}

// Whether the two files hold the same bytes, read a block at a time; adds
// the lines of the first to `lines`. False when the first is not there.
bool SameFile(const std::string& path, const std::string& other, std::int64_t& lines) {
  std::ifstream file(path, std::ios::binary);
  std::ifstream copy(other, std::ios::binary);
  if (!file || !copy) return false;
  std::vector<char> bytes(64 * 1024);
  std::vector<char> copied(bytes.size());
  while (file) {
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    copy.read(copied.data(), static_cast<std::streamsize>(copied.size()));
    if (file.gcount() != copy.gcount() || !std::equal(bytes.begin(), bytes.begin() + file.gcount(), copied.begin())) {
      return false;
    }
    lines += std::count(bytes.begin(), bytes.begin() + file.gcount(), '\n');
  }
  return !copy.read(copied.data(), 1);
}

// Whether the tight count wrote the count's `listCount` list files byte
// for byte, and no other; the number of lines in them all.
bool SameLists(const driver::ListFiles& lists, const std::string& tightFolder, int listCount, std::int64_t& lines) {
  lines = 0;
  for (int listNumber = 1; listNumber <= listCount; ++listNumber) {
    if (!SameFile(lists.LinuxPath(listNumber), bench::TightListPath(tightFolder, listNumber), lines)) return false;
  }
  return !std::filesystem::exists(lists.LinuxPath(listCount + 1));
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double Lowest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

template <typename Work>
double NanosecondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// The page-cache floor in nanoseconds: the bytes of every list file the
// count wrote, read in blocks of 64 KiB and written to a new file of their
// own, with nothing else done: each byte written once and read back once,
// as the count's are. The copies go afterwards, outside the time.
double PageCacheFloorNs(const driver::ListFiles& lists, int listCount, const std::string& folder) {
  static char block[64 * 1024];
  double ns = 0;
  for (int listNumber = 1; listNumber <= listCount; ++listNumber) {
    const std::string from = lists.LinuxPath(listNumber);
    const std::string to = folder + "/floor" + std::to_string(listNumber);
    ns += NanosecondsOf([&] {
      const int in = open(from.c_str(), O_RDONLY);
      const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      ssize_t got = 0;
      while ((got = read(in, block, sizeof block)) > 0 && write(out, block, static_cast<std::size_t>(got)) == got) {
      }
      close(out);
      close(in);
    });
  }
  for (int listNumber = 1; listNumber <= listCount; ++listNumber) {
    std::filesystem::remove(folder + "/floor" + std::to_string(listNumber));
  }
  return ns;
}

// The tight count's list files go, as the count's do when it ends.
void RemoveTightLists(const std::string& folder, int listCount) {
  for (int listNumber = 1; listNumber <= listCount; ++listNumber) {
    unlink(bench::TightListPath(folder, listNumber).c_str());
  }
}

// Times the count from `start` beside the page-cache floor and the tight
// count of the same lists, all in this run, each the median of several.
void CountBesideFloors(benchmark::State& state, paf::Database& database, paf::Rin start) {
  const paf::Rin highestRin = paf::ReadHighestRin(database);
  const std::string tightFolder = MakeFolder();
  std::int64_t lines = 0;
  int listCount = 0;
  {
    const driver::CountOutcome counted = CountFrom(database, highestRin, start);
    ancestry::RecordPedigree pedigree(database, highestRin, start);
    listCount = bench::TightCount(pedigree, start, tightFolder);
    if (counted.end != driver::ReportEnd::Counted || listCount < 0 ||
        !SameLists(counted.listFiles, tightFolder, listCount, lines)) {
      state.SkipWithError("the tight count's list files are not the count's");
      std::filesystem::remove_all(tightFolder);
      return;
    }
    RemoveTightLists(tightFolder, listCount);
  }
  // The count and the tight count by turns, so that a load on the machine
  // that comes and goes falls on both alike; at least kRuns of each.
  constexpr std::size_t kRuns = 5;
  const auto countOnce = [&] { CountFrom(database, highestRin, start); };
  const auto tightOnce = [&] {
    ancestry::RecordPedigree pedigree(database, highestRin, start);
    RemoveTightLists(tightFolder, bench::TightCount(pedigree, start, tightFolder));
  };
  std::vector<double> countNs;
  std::vector<double> tightNs;
  for (auto _ : state) {
    countNs.push_back(NanosecondsOf(countOnce));
    state.PauseTiming();
    tightNs.push_back(NanosecondsOf(tightOnce));
    state.ResumeTiming();
  }
  while (tightNs.size() < kRuns) {
    countNs.push_back(NanosecondsOf(countOnce));
    tightNs.push_back(NanosecondsOf(tightOnce));
  }
  state.counters["peak_rss_MiB"] = PeakResidentMiB();

  std::vector<double> floorNs;
  {
    const driver::CountOutcome counted = CountFrom(database, highestRin, start);
    for (std::size_t run = 0; run < kRuns; ++run) {
      floorNs.push_back(PageCacheFloorNs(counted.listFiles, listCount, tightFolder));
    }
  }
  const double perLine = 1.0 / static_cast<double>(lines);
  const double count = Median(countNs) * perLine;
  const double floor = Median(floorNs) * perLine;
  const double tight = Median(tightNs) * perLine;
  state.counters["list_lines"] = static_cast<double>(lines);
  state.counters["list_files"] = listCount;
  state.counters["ns_per_line"] = count;
  state.counters["floor_ns_per_line"] = floor;
  state.counters["tight_ns_per_line"] = tight;
  state.counters["ratio_to_floor"] = count / floor;
  state.counters["ratio_to_tight"] = count / tight;
  // A load on the machine only ever adds to a time: the lowest of each.
  state.counters["lowest_ratio_to_tight"] = Lowest(countNs) / Lowest(tightNs);
  std::filesystem::remove_all(tightFolder);
}

void CountDoublingPedigree(benchmark::State& state) {
  const int deepestList = static_cast<int>(state.range(0));
  const std::string folder = DatabaseFolder(state, test_support::DoublingPedigree(deepestList + 1));
  if (folder.empty()) return;
  paf::Database database("A:", driver::StopOnDatabaseFailure);
  CountBesideFloors(state, database, 1);
  std::filesystem::remove_all(folder);
}

// A royal-style pedigree from its worst start: many short generations of
// a few dozen individuals, where the fixed costs of a count show.
void CountRoyalPedigree(benchmark::State& state) {
  const dbwriter::DatabaseSpec db = bench::RoyalCountPedigree();
  const std::string folder = DatabaseFolder(state, db);
  if (folder.empty()) return;
  paf::Database database("A:", driver::StopOnDatabaseFailure);
  const paf::Rin start = bench::WorstStart(db, database, paf::ReadHighestRin(database));
  state.counters["start_rin"] = start;
  CountBesideFloors(state, database, start);
  std::filesystem::remove_all(folder);
}

// A chain: RIN k has the one parent k + 1, so every list file holds one
// line and the cost is that of a generation's files, not of its lines.
void CountChain(benchmark::State& state) {
  const int generations = static_cast<int>(state.range(0));
  dbwriter::DatabaseSpec db;
  for (int rin = 1; rin <= generations + 1; ++rin) {
    db.individuals.push_back(Person(rin, static_cast<std::int16_t>(rin <= generations ? rin : 0)));
    if (rin <= generations) db.marriages.push_back({static_cast<std::int16_t>(rin), rin + 1, 0});
  }
  const std::string folder = DatabaseFolder(state, db);
  if (folder.empty()) return;
  paf::Database database("A:", driver::StopOnDatabaseFailure);
  const paf::Rin highestRin = paf::ReadHighestRin(database);
  for (auto _ : state) CountFrom(database, highestRin, 1);
  state.counters["us_per_generation"] = benchmark::Counter(
      static_cast<double>(generations) * 1e-6 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(CountDoublingPedigree)->Arg(12)->Arg(18)->Arg(23)->Unit(benchmark::kMillisecond);
BENCHMARK(CountRoyalPedigree)->Unit(benchmark::kMillisecond);
BENCHMARK(CountChain)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
