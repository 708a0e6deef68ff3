// The generation count over a pedigree whose generations double: the two
// ancestors of each generation are children of the same couple, so list
// file n holds 2^n lines made from just two individuals. Reports the cost
// per list line and the peak resident memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "ancestry/count_plan.h"
#include "ancestry/record_pedigree.h"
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

// The floor a count cannot go below: reading one list file line by line and
// writing each line into the next, with nothing else done.
void WriteListFile(const std::string& name, std::int64_t lines) {
  std::string error;
  platform::TextFileWriter list;
  list.Create(name, error);
  for (std::int64_t i = 0; i < lines; ++i) list.WriteLine(i % 2 ? " 44 " : " 45 ", error);
  list.Close(error);
}

void CopyListFile(const std::string& from, const std::string& to) {
  std::string error;
  platform::TextFileReader reader;
  platform::TextFileWriter writer;
  reader.Open(from, error);
  writer.Create(to, error);
  std::string_view line;
  while (reader.ReadLineInPlace(line, error)) writer.WriteLine(line, error);
  writer.Close(error);
}

// The floor for `lines` lines in nanoseconds per line, the best of three
// copies, measured beside the count so that the two figures come from the
// same run on the same machine.
double CopyFloorNsPerLine(std::int64_t lines) {
  WriteListFile("A:FLOOR1.LST", lines);
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    CopyListFile("A:FLOOR1.LST", "A:FLOOR2.LST");
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    const double perLine = took.count() / static_cast<double>(lines);
    if (run == 0 || perLine < best) best = perLine;
  }
  return best;
}

void CopyListLines(benchmark::State& state) {
  const auto lines = static_cast<std::int64_t>(state.range(0));
  const std::string folder = MakeFolder();
  platform::SetStartFolder(folder);
  WriteListFile("A:KR01.LST", lines);
  for (auto _ : state) CopyListFile("A:KR01.LST", "A:KR02.LST");
  state.counters["ns_per_line"] = benchmark::Counter(
      static_cast<double>(lines) * 1e-9 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(folder);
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

// The whole count of RIN 1 to the screen, planned first as the program
// plans it, its list files deleted at the end.
void CountFromRinOne(paf::Database& database, paf::Rin highestRin) {
  platform::MemoryBackend screen;
  driver::ReportEcho screenOnly;
  ancestry::RecordPedigree pedigree(database, highestRin, 1);
  driver::CountGenerations(test_support::DatabaseListFolder(database), pedigree, ancestry::PlanCount(pedigree, 1), screenOnly);
}

void CountDoublingPedigree(benchmark::State& state) {
  const int deepestList = static_cast<int>(state.range(0));
  const std::string folder = DatabaseFolder(state, test_support::DoublingPedigree(deepestList + 1));
  if (folder.empty()) return;
  paf::Database database("A:", driver::StopOnDatabaseFailure);
  const paf::Rin highestRin = paf::ReadHighestRin(database);

  double wallNs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    CountFromRinOne(database, highestRin);
    wallNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  const double linesPerCount = static_cast<double>((std::int64_t{1} << (deepestList + 1)) - 2);
  state.counters["list_lines"] = linesPerCount;
  state.counters["ns_per_line"] = benchmark::Counter(
      linesPerCount * 1e-9 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_rss_MiB"] = PeakResidentMiB();
  // Wall time: the count's list files go through the page cache as the
  // floor's do.
  const double countNsPerLine = state.iterations() == 0 ? 0 : wallNs / (linesPerCount * state.iterations());
  const double floorNsPerLine = CopyFloorNsPerLine(static_cast<std::int64_t>(linesPerCount));
  state.counters["wall_ns_per_line"] = countNsPerLine;
  state.counters["floor_ns_per_line"] = floorNsPerLine;
  state.counters["ratio_to_floor"] = countNsPerLine / floorNsPerLine;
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
  for (auto _ : state) CountFromRinOne(database, highestRin);
  state.counters["us_per_generation"] = benchmark::Counter(
      static_cast<double>(generations) * 1e-6 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(CountDoublingPedigree)->Arg(12)->Arg(18)->Arg(23)->Unit(benchmark::kMillisecond);
BENCHMARK(CountChain)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyListLines)->Arg(1 << 22)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
