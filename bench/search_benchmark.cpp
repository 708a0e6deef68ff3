// The individual search over a database of n individuals with a criterion
// that matches none of them: the user types the criterion and F1, and the
// scan reads every RIN to the end. Reports the cost per individual scanned.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "dbwriter/database_writer.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "platform/memory_backend.h"
#include "search/search.h"
#include "tests/support/read_failure.h"

namespace {

using namespace kinreach;

// Everyone is Anna Kin; "ANNA" is in the name file, but as nobody's surname.
constexpr const char* kSurname = "KIN";
constexpr const char* kGiven = "ANNA";

dbwriter::DatabaseSpec Kin(std::int32_t individuals) {
  dbwriter::DatabaseSpec db;
  db.individuals.reserve(static_cast<std::size_t>(individuals));
  for (std::int32_t rin = 1; rin <= individuals; ++rin) {
    dbwriter::IndividualSpec person;
    person.rin = rin;
    person.surname = kSurname;
    person.given1 = kGiven;
    person.sex = rin % 2 ? 'F' : 'M';
    person.birth = {"1 JAN 1900", "Leeds, Yorkshire, England"};
    db.individuals.push_back(person);
  }
  return db;
}

std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kinreach-search-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void SearchWithoutAMatch(benchmark::State& state) {
  const auto individuals = static_cast<std::int32_t>(state.range(0));
  const std::string folder = MakeFolder();
  std::string error;
  if (folder.empty() || !dbwriter::WriteDatabase(Kin(individuals), folder, error)) {
    state.SkipWithError(("cannot write the database: " + error).c_str());
    return;
  }
  platform::SetStartFolder(folder);

  // The program holds one database while it runs, and each search reads
  // it again: the pages of one search are those of the next.
  paf::Database database("A:", test_support::ThrowOnReadFailure);
  for (auto _ : state) {
    platform::MemoryBackend screen;
    screen.Type(kGiven);  // into the Surname field
    screen.Key(platform::kKeyF1);
    paf::Rin result = 0;
    paf::IndividualRecord record;
    search::SearchIndividual(database, result, record);
    if (result != 0 || !screen.ScriptDone()) {
      state.SkipWithError("the search found a match or did not take the script");
      break;
    }
  }
  state.counters["ns_per_individual"] = benchmark::Counter(
      static_cast<double>(individuals) * 1e-9 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(SearchWithoutAMatch)->Arg(1024)->Arg(32767)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
