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
#include <random>
#include <string>
#include <vector>

#include "ancestry/ahnentafel_lines.h"
#include "ancestry/ancestry_analysis.h"
#include "ancestry/common_ancestors.h"
#include "ancestry/family_sides.h"
#include "ancestry/kinship.h"
#include "ancestry/line_ends.h"
#include "ancestry/record_pedigree.h"
#include "bench/royal_pedigree.h"
#include "dbwriter/database_writer.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "tests/support/pedigrees.h"
#include "tests/support/read_failure.h"

namespace {

using namespace kinreach;
using bench::RoyalPedigree;
using bench::WorstStart;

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

// Every list of kinreach-count beside the analysis: the lowest Ahnentafel
// numbers and where the lines end, the parents' common ancestors and the
// inbreeding coefficient, each side of the family, its counts rounded as
// kinreach-count rounds them by default.
void MakeEveryList(paf::Database& database, paf::Rin highestRin, paf::Rin start) {
  ancestry::RecordPedigree pedigree(database, highestRin, start);
  const ancestry::AhnentafelLines lines(pedigree, start, 3);
  benchmark::DoNotOptimize(ancestry::LineEnds(pedigree, start, lines, 0));
  const ancestry::Parents parents = pedigree.ParentsOf(start);
  const ancestry::Individual father = parents.Of(ancestry::ParentRole::Father);
  const ancestry::Individual mother = parents.Of(ancestry::ParentRole::Mother);
  benchmark::DoNotOptimize(ancestry::FindCommonAncestors(pedigree, father, mother));
  ancestry::Kinship kinship(pedigree, {start});
  benchmark::DoNotOptimize(kinship.Inbreeding(start));
  benchmark::DoNotOptimize(ancestry::FamilySides(pedigree, start, ancestry::CountPrecision::Rounded));
}

void ListRoyalPedigree(benchmark::State& state) {
  const dbwriter::DatabaseSpec db = RoyalPedigree();
  const std::string folder = DatabaseFolder(state, db);
  if (folder.empty()) return;
  paf::Database database("A:", test_support::ThrowOnReadFailure);
  const paf::Rin highestRin = paf::ReadHighestRin(database);
  const paf::Rin worst = WorstStart(db, database, highestRin);
  for (auto _ : state) MakeEveryList(database, highestRin, worst);
  std::filesystem::remove_all(folder);
}

void ListDoublingPedigree(benchmark::State& state) {
  const std::string folder = DatabaseFolder(state, test_support::DoublingPedigree(static_cast<int>(state.range(0))));
  if (folder.empty()) return;
  paf::Database database("A:", test_support::ThrowOnReadFailure);
  const paf::Rin highestRin = paf::ReadHighestRin(database);
  for (auto _ : state) MakeEveryList(database, highestRin, 1);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(ListRoyalPedigree)->Unit(benchmark::kMillisecond);
BENCHMARK(ListDoublingPedigree)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseRoyalPedigree)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseDoublingPedigree)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
