// The generation count over a pedigree whose generations double: the two
// ancestors of each generation are children of the same couple, so list
// file n holds 2^n lines made from just two individuals. Reports the cost
// per list line and the peak resident memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "driver/generation_count.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"
#include "tools/database_writer.h"

namespace {

using namespace kinreach;

// RIN 1 starts; generation g >= 2 is RINs 2g - 2 and 2g - 1, both children
// of marriage g, whose partners are the next generation.
tools::IndividualSpec Person(std::int32_t rin, std::int16_t parentMarriage) {
  tools::IndividualSpec person;
  person.rin = rin;
  person.surname = rin == 1 ? "START" : "ANCESTOR";
  person.sex = rin % 2 ? 'F' : 'M';
  person.parentMarriage = parentMarriage;
  return person;
}

tools::DatabaseSpec DoublingPedigree(int deepestList) {
  tools::DatabaseSpec db;
  const int generations = deepestList + 1;
  db.individuals.push_back(Person(1, 1));
  for (int g = 2; g <= generations; ++g) {
    const auto marriage = static_cast<std::int16_t>(g < generations ? g : 0);
    for (int rin : {2 * g - 2, 2 * g - 1}) db.individuals.push_back(Person(rin, marriage));
    db.marriages.push_back({static_cast<std::int16_t>(g - 1), 2 * g - 2, 2 * g - 1});
  }
  return db;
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

void CountDoublingPedigree(benchmark::State& state) {
  const int deepestList = static_cast<int>(state.range(0));
  const std::string folder = MakeFolder();
  std::string error;
  if (folder.empty() || !tools::WriteDatabase(DoublingPedigree(deepestList), folder, error)) {
    state.SkipWithError(("cannot write the database: " + error).c_str());
    return;
  }
  platform::SetStartFolder(folder);
  paf::Database database("A:");
  const paf::Rin highestRin = paf::ReadHighestRin(database);

  for (auto _ : state) {
    platform::MemoryBackend screen;
    screen.Idle();  // the final prompt stands before the key
    screen.Key(13);
    paf::IndividualRecord record;
    paf::ReadIndividual(database, 1, record);
    platform::TextFileWriter noReportFile;
    driver::CountGenerations(database, highestRin, 1, record, 1, noReportFile,
                             driver::PlanCount(database, highestRin, 1));
  }
  const double linesPerCount = static_cast<double>((std::int64_t{1} << (deepestList + 1)) - 2);
  state.counters["list_lines"] = linesPerCount;
  state.counters["ns_per_line"] = benchmark::Counter(
      linesPerCount * 1e-9 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_rss_MiB"] = PeakResidentMiB();
  std::filesystem::remove_all(folder);
}

// The floor a count cannot go below: reading one list file line by line and
// writing each line into the next, with nothing else done.
void CopyListLines(benchmark::State& state) {
  const auto lines = static_cast<std::int64_t>(state.range(0));
  const std::string folder = MakeFolder();
  platform::SetStartFolder(folder);
  std::string error;
  {
    platform::TextFileWriter list;
    list.Create("A:KR01.LST", error);
    for (std::int64_t i = 0; i < lines; ++i) list.WriteLine(i % 2 ? " 44 " : " 45 ", error);
    list.Close(error);
  }
  for (auto _ : state) {
    platform::TextFileReader from;
    platform::TextFileWriter to;
    from.Open("A:KR01.LST", error);
    to.Create("A:KR02.LST", error);
    std::string_view line;
    while (from.ReadLineInPlace(line, error)) to.WriteLine(line, error);
    to.Close(error);
  }
  state.counters["ns_per_line"] = benchmark::Counter(
      static_cast<double>(lines) * 1e-9 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(CountDoublingPedigree)->Arg(12)->Arg(18)->Arg(22)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyListLines)->Arg(1 << 22)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
