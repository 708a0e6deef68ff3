// The ancestry analysis where pedigrees collapse most: a royal-style
// pedigree of 3 000 individuals whose later generations marry among a few
// dozen cousins, analysed from the individual with the deepest and fullest
// ancestry; and a pedigree of two individuals per generation whose last
// generation holds 2^99 slots. The cost follows distinct individuals x
// generations, so both take a time of milliseconds or less; so do the
// lists of kinreach-count beside it, worked over distinct ancestors and
// their pairs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ancestry/ancestry_analysis.h"
#include "ancestry/kinship.h"
#include "ancestry/record_pedigree.h"
#include "bench/royal_pedigree.h"
#include "dbwriter/database_writer.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "programs/common/database_argument.h"
#include "programs/count/count_chart.h"
#include "programs/count/count_data.h"
#include "programs/count/count_formats.h"
#include "programs/count/count_page.h"
#include "programs/count/count_source.h"
#include "programs/count/counted_person.h"
#include "tests/support/pedigrees.h"
#include "tests/support/read_failure.h"

namespace {

using namespace kinreach;
using bench::RoyalPedigree;
using bench::WorstStart;

constexpr int kDoublingGenerations = 100;  // 2^99 slots in the last

// Writes the database into a fresh folder, which drive A: then stands for;
// the folder, or "" when the benchmark is skipped.
std::string DatabaseFolder(benchmark::State& state, const dbwriter::DatabaseSpec& db) {
  std::string folder = (std::filesystem::temp_directory_path() / "kinreach-bench-XXXXXX").string();
  std::string error;
  if (mkdtemp(folder.data()) == nullptr || !dbwriter::WriteDatabase(db, folder, error)) {
    state.SkipWithError(("cannot write the database: " + error).c_str());
    return {};
  }
  platform::SetStartFolder(folder);
  return folder;
}

void Report(benchmark::State& state, const ancestry::AncestryAnalysis& analysis) {
  state.counters["start_rin"] = analysis.startRin;
  state.counters["generations"] = analysis.deepestGeneration;
  state.counters["distinct"] = static_cast<double>(analysis.distinctAncestors);
  state.counters["total_slots"] = analysis.totalSlots.ToDouble();
  state.counters["implex"] = analysis.implex;
}


void AnalyseRoyalPedigree(benchmark::State& state) {
  const dbwriter::DatabaseSpec db = RoyalPedigree();
  const std::string folder = DatabaseFolder(state, db);
  if (folder.empty()) return;
  paf::Database database("A:", test_support::ThrowOnReadFailure);
  const paf::Rin highestRin = paf::ReadHighestRin(database);
  const paf::Rin worst = WorstStart(db, database, highestRin);
  ancestry::AncestryAnalysis analysis;
  for (auto _ : state) {
    ancestry::AnalyseAncestry(database, highestRin, worst, analysis);
    benchmark::DoNotOptimize(analysis);
  }
  Report(state, analysis);
  std::filesystem::remove_all(folder);
}

void AnalyseDoublingPedigree(benchmark::State& state) {
  const auto deepest = static_cast<int>(state.range(0));
  const std::string folder = DatabaseFolder(state, test_support::DoublingPedigree(deepest));
  if (folder.empty()) return;
  paf::Database database("A:", test_support::ThrowOnReadFailure);
  const paf::Rin highestRin = paf::ReadHighestRin(database);
  ancestry::AncestryAnalysis analysis;
  for (auto _ : state) {
    ancestry::AnalyseAncestry(database, highestRin, 1, analysis);
    benchmark::DoNotOptimize(analysis);
  }
  Report(state, analysis);
  state.counters["last_generation_slots"] = analysis.generations.back().slots.ToDouble();
  std::filesystem::remove_all(folder);
}

// The formats of standard output, one a run, as the benchmarks' argument:
// the text, every CSV table of a single start (a table a run, so the work
// of five runs' output), JSON schema 2.
enum class Output { Text, Csv, Json };

// Everything one run of kinreach-count does for one start with every
// option a single start takes, as it does it, into memory rather than
// files: the analysis; the ten ancestors met most often with their lowest
// numbers, every line end, the parents' relation with the inbreeding
// coefficient, each side of the family; the chart, the page, and standard
// output in `output`. Counts are rounded as kinreach-count rounds them by
// default.
[[gnu::noinline]] void CountEverything(programs::CountSource& source, const programs::DatabaseArgument& argument,
                                       paf::Rin start, Output output) {
  const programs::CountLists lists{.repeated = 10, .ends = true, .relation = true, .sides = true};
  constexpr ancestry::CountPrecision kPrecision = ancestry::CountPrecision::Rounded;
  std::vector<programs::CountedPerson> people(1);
  source.Analyse(start, people[0].analysis, kPrecision);
  programs::ListCountedPerson(source, argument, programs::PageLists(lists), kPrecision, people[0]);
  benchmark::DoNotOptimize(programs::CountChartSvg(people, false));
  benchmark::DoNotOptimize(programs::CountPage(people, std::nullopt, false));
  switch (output) {
    case Output::Text:
      benchmark::DoNotOptimize(programs::CountText(people, lists, programs::TextLayout{}, false));
      break;
    case Output::Csv:
      for (const programs::CsvTable table : {programs::CsvTable::Generations, programs::CsvTable::Repeated,
                                             programs::CsvTable::Ends, programs::CsvTable::Relation,
                                             programs::CsvTable::Sides}) {
        benchmark::DoNotOptimize(programs::CountCsv(people, table, std::nullopt, false));
      }
      break;
    case Output::Json:
      benchmark::DoNotOptimize(programs::CountJson(people, lists, std::nullopt, programs::kNewestSchema, false));
      break;
  }
}

// Times CountEverything from `start` (0: the worst start) of the database
// in `folder`, opened as kinreach-count opens its argument.
void TimeEverything(benchmark::State& state, const std::string& folder, const dbwriter::DatabaseSpec& db,
                    paf::Rin start) {
  programs::DatabaseArgument argument;
  std::string error;
  if (!programs::OpenDatabaseArgument("kinreach-count", folder, argument, error)) {
    state.SkipWithError(("cannot open the database: " + error).c_str());
    return;
  }
  paf::DatabaseOperation operation(*argument.database);
  if (start == 0) start = WorstStart(db, *argument.database, argument.highestRin);
  const std::unique_ptr<programs::CountSource> source = programs::CountSourceOf(argument);
  const auto output = static_cast<Output>(state.range(0));
  for (auto _ : state) CountEverything(*source, argument, start, output);
  state.counters["start_rin"] = start;
}

void EverythingRoyalPedigree(benchmark::State& state) {
  const dbwriter::DatabaseSpec db = RoyalPedigree();
  const std::string folder = DatabaseFolder(state, db);
  if (folder.empty()) return;
  TimeEverything(state, folder, db, 0);
  std::filesystem::remove_all(folder);
}

void EverythingDoublingPedigree(benchmark::State& state) {
  const dbwriter::DatabaseSpec db = test_support::DoublingPedigree(kDoublingGenerations);
  const std::string folder = DatabaseFolder(state, db);
  if (folder.empty()) return;
  TimeEverything(state, folder, db, 1);
  std::filesystem::remove_all(folder);
}

// The largest part of it alone: the inbreeding coefficient of the worst
// start, worked over the pairs of its distinct ancestors.
void InbreedingRoyalPedigree(benchmark::State& state) {
  const dbwriter::DatabaseSpec db = RoyalPedigree();
  const std::string folder = DatabaseFolder(state, db);
  if (folder.empty()) return;
  paf::Database database("A:", test_support::ThrowOnReadFailure);
  const paf::Rin highestRin = paf::ReadHighestRin(database);
  const paf::Rin worst = WorstStart(db, database, highestRin);
  ancestry::RecordPedigree pedigree(database, highestRin, worst);
  for (auto _ : state) {
    ancestry::Kinship kinship(pedigree, {worst});
    benchmark::DoNotOptimize(kinship.Inbreeding(worst));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

// The argument: 0 text, 1 csv, 2 json.
BENCHMARK(EverythingRoyalPedigree)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(EverythingDoublingPedigree)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(InbreedingRoyalPedigree)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseRoyalPedigree)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseDoublingPedigree)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
