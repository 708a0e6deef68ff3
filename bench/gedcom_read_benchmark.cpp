// A GEDCOM file read from disk the ways the programs read it: by
// kinreach-import (read and imported, the database files' bytes made), and
// by kinreach-count and kinreach-find, which open a .ged as their database
// argument (a tree read, and the import again when it fits a database);
// beside them the import with its individuals described on one thread. The
// files are those scripts/generate-gedcom.py writes: an Ahnentafel of N
// individuals with names, sexes, dates, places and families, and with
// --notes a note of about 3 KB each; beside them a royal-style pedigree
// written out as GEDCOM, whose start from the .ged is set beside its start
// from the folder of the same database.
//
// Times are wall-clock times, since the import describes individuals on
// several threads. Counters: "MB" the file's megabytes (10^6 bytes) read a
// second of wall-clock time; "all_threads_cpu_ms" the CPU time of all the
// process's threads for one read; "bytes_per_byte" the heap's peak growth
// while it is read, for each byte of the file. The heap
// is counted by this program's own operator new and delete, which see every
// allocation of the C++ library (strings, vectors, the file's bytes), not
// the stack or memory mapped by hand.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>
#include <string>
#include <vector>

#include "ancestry/ancestry_analysis.h"
#include "dbwriter/database_writer.h"
#include "gedcom/gedcom_export.h"
#include "gedcom/gedcom_file.h"
#include "gedcom/gedcom_import.h"
#include "paf/database.h"
#include "platform/whole_file.h"
#include "programs/common/database_argument.h"
#include "royal_pedigree.h"

namespace {

// The heap's growth from every thread while it is counted, and its highest
// since counting began. Counting is switched on for one read of each file
// and off while reads are timed, since a count that every thread changes
// would slow the threads that the import starts. A block freed while
// counting that was taken before it lowers the count: the reads free few
// such blocks, so the peak is at most a little low.
struct HeapCount {
  std::atomic<bool> on = false;
  std::atomic<std::int64_t> inUse = 0;
  std::atomic<std::int64_t> peak = 0;
  void Start() {
    inUse = 0;
    peak = 0;
    on = true;
  }
  void Grow(std::size_t size) {
    if (!on.load(std::memory_order_relaxed)) return;
    const std::int64_t now = inUse.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) +
                             static_cast<std::int64_t>(size);
    std::int64_t high = peak.load(std::memory_order_relaxed);
    while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
    }
  }
  void Shrink(std::size_t size) {
    if (on.load(std::memory_order_relaxed)) inUse.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
  }
};
HeapCount heap;

// A block from malloc (or aligned_alloc) counted in; null when there was
// no memory.
void* Counted(void* block) {
  if (block == nullptr) return nullptr;
  heap.Grow(malloc_usable_size(block));
  return block;
}

void* CountedOrThrow(void* block) {
  if (Counted(block) == nullptr) throw std::bad_alloc();
  return block;
}

void* Plain(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void* Aligned(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  return std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align);
}

// The compiler sees free() meet the operator new below; that operator takes
// its blocks from malloc().
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void Uncounted(void* block) {
  if (block == nullptr) return;
  heap.Shrink(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

// Every form of new and delete, so that none of the library's own meets
// one of these. None is inlined: a tool that puts its own new and delete in
// their place (valgrind's memcheck) then takes every call of both, where an
// inlined delete would free its new's blocks behind its back.
[[gnu::noinline]] void* operator new(std::size_t size) { return CountedOrThrow(Plain(size)); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return CountedOrThrow(Plain(size)); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(Plain(size)); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(Plain(size)); }
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t a) { return CountedOrThrow(Aligned(size, a)); }
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t a) { return CountedOrThrow(Aligned(size, a)); }
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Counted(Aligned(size, a));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Counted(Aligned(size, a));
}
[[gnu::noinline]] void operator delete(void* block) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete[](void* block) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete[](void* block, std::size_t) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete(void* block, const std::nothrow_t&) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete[](void* block, const std::nothrow_t&) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete(void* block, std::align_val_t) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete[](void* block, std::align_val_t) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Uncounted(block); }
[[gnu::noinline]] void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Uncounted(block); }

namespace {

using namespace kinreach;
namespace fs = std::filesystem;

constexpr int kPeople = 30000;       // fits a database
constexpr int kTreePeople = 40000;   // beyond a database: read as a tree only
constexpr const char* kProgram = "kinreach-count";

const char* const kSurnames[] = {"Ashdown", "Baker", "Carter", "Dupr\xC3\xA9", "Evans",
                                 "Fletcher", "Garner", "Hughes", "Ingram", "Jarvis"};
const char* const kGiven[2][5] = {{"John", "William", "Thomas", "George", "Henry"},
                                  {"Mary", "Anne", "Elizabeth", "Sarah", "Jane"}};
const char* const kPlaces[] = {"Lewes, Sussex, England", "Ripon, Yorkshire, England", "Tours, Indre-et-Loire, France"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kNoteWords[] = {"parish", "register", "baptised", "witness", "farmer", "of", "the",
                                  "manor", "letters", "son", "daughter", "buried", "churchyard", "will",
                                  "proved", "inventory", "acres", "tenant", "mill", "wool"};
constexpr int kNoteParagraphs = 10;

int Generation(int n) { return 32 - __builtin_clz(static_cast<unsigned>(n)); }

// The note of individual `n`: paragraphs on CONT lines, each in two
// pieces joined by CONC.
void AppendNote(int n, std::string& text) {
  for (int paragraph = 0; paragraph < kNoteParagraphs; ++paragraph) {
    std::string line = std::to_string(paragraph + 1) + ".";
    for (int k = 0; k < 40; ++k) line += std::string(" ") + kNoteWords[(n * 7 + paragraph * 3 + k * k) % 20];
    line += " (record " + std::to_string(n) + ").";
    const std::size_t half = line.size() / 2;
    text += (paragraph == 0 ? "1 NOTE " : "2 CONT ") + line.substr(0, half) + "\n2 CONC " + line.substr(half) + "\n";
  }
}

// What scripts/generate-gedcom.py writes for `count` individuals.
std::string GeneratedGedcom(int count, bool notes) {
  std::string text = "0 HEAD\n1 SOUR GENERATOR\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
  for (int n = 1; n <= count; ++n) {
    const bool male = n % 2 == 0 || n == 1;
    const int year = 2000 - 25 * Generation(n) - n % 7;
    const std::string id = std::to_string(n);
    const auto& given = kGiven[male ? 0 : 1];
    text += "0 @I" + id + "@ INDI\n1 NAME " + given[n % 5] + " " + given[(n / 5) % 5] + " /" + kSurnames[n % 10] +
            "/\n1 SEX " + (male ? "M" : "F") + "\n1 BIRT\n2 DATE " + std::to_string(1 + n % 28) + " " +
            kMonths[n % 12] + " " + std::to_string(year) + "\n2 PLAC " + kPlaces[n % 3] + "\n1 DEAT\n2 DATE ABT " +
            std::to_string(year + 60 + n % 20) + "\n2 PLAC " + kPlaces[(n + 1) % 3] + "\n";
    if (2 * n <= count) text += "1 FAMC @F" + id + "@\n";
    if (n > 1) text += "1 FAMS @F" + std::to_string(n / 2) + "@\n";
    if (notes) AppendNote(n, text);
  }
  for (int n = 1; 2 * n <= count; ++n) {
    text += "0 @F" + std::to_string(n) + "@ FAM\n1 HUSB @I" + std::to_string(2 * n) + "@\n";
    if (2 * n + 1 <= count) text += "1 WIFE @I" + std::to_string(2 * n + 1) + "@\n";
    text += "1 CHIL @I" + std::to_string(n) + "@\n";
  }
  return text + "0 TRLR\n";
}

fs::path Folder() {
  static const fs::path folder = [] {
    fs::path made = fs::temp_directory_path() / ("kinreach-gedcom-read-" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

// The file of `name` made once by `make`, for every run that reads it.
const std::string& FileOf(const std::string& name, std::string (*make)()) {
  static std::vector<std::pair<std::string, std::string>> made;
  for (const auto& [known, path] : made) {
    if (known == name) return path;
  }
  const std::string path = Folder() / (name + ".ged");
  std::string error;
  if (!platform::WriteWholeFile(path, make(), error)) std::abort();
  return made.emplace_back(name, path).second;
}

std::string People() { return GeneratedGedcom(kPeople, false); }
std::string NotedPeople() { return GeneratedGedcom(kPeople, true); }
std::string TreePeople() { return GeneratedGedcom(kTreePeople, false); }

// The CPU time of every thread of the process so far, in seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Reads the file with `read` as often as the state asks, and gives the
// counters.
template <typename Read>
void MeasureReading(benchmark::State& state, const std::string& path, Read read) {
  const auto size = static_cast<double>(fs::file_size(path));
  heap.Start();
  read(path);
  heap.on = false;
  const auto peakGrowth = static_cast<double>(heap.peak.load());
  const double cpuBefore = ProcessCpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  for (auto _ : state) read(path);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallBefore;
  const auto reads = static_cast<double>(state.iterations());
  state.counters["MB"] = size / 1e6 * reads / wall.count();
  state.counters["all_threads_cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / reads;
  state.counters["bytes_per_byte"] = peakGrowth / size;
}

void ImportRead(const std::string& path) {
  gedcom::GedcomImport imported;
  paf::DatabaseBytes files;
  std::string error;
  if (!gedcom::ReadGedcomFile(path, imported, files, error)) std::abort();
  benchmark::DoNotOptimize(files);
}

// The same as ImportRead, the individuals described on the calling thread
// alone: what the threads gain, in the same run.
void ImportReadOnOneThread(const std::string& path) {
  gedcom::GedcomImport imported;
  std::string error;
  {
    platform::WholeFileView file;
    if (!file.Open(path, platform::kMostInputBytes, error)) std::abort();
    if (!gedcom::ImportGedcom(file.Bytes(), imported, error, nullptr, 1)) std::abort();
  }
  paf::DatabaseBytes files;
  if (!imported.database.Finish(files, error)) std::abort();
  benchmark::DoNotOptimize(files);
}

void CountRead(const std::string& path) {
  programs::DatabaseArgument argument;
  std::string error;
  if (!programs::OpenDatabaseArgument(kProgram, path, argument, error)) std::abort();
  benchmark::DoNotOptimize(argument.highestRin);
}

void BM_ImportRead(benchmark::State& state, std::string (*make)(), const char* name) {
  MeasureReading(state, FileOf(name, make), ImportRead);
}
void BM_ImportReadOnOneThread(benchmark::State& state, std::string (*make)(), const char* name) {
  MeasureReading(state, FileOf(name, make), ImportReadOnOneThread);
}
void BM_CountRead(benchmark::State& state, std::string (*make)(), const char* name) {
  MeasureReading(state, FileOf(name, make), CountRead);
}
BENCHMARK_CAPTURE(BM_ImportRead, people, People, "people")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImportReadOnOneThread, people, People, "people")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImportRead, notes, NotedPeople, "notes")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CountRead, people, People, "people")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CountRead, notes, NotedPeople, "notes")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CountRead, tree, TreePeople, "tree")->Unit(benchmark::kMillisecond)->UseRealTime();

// The royal-style pedigree's database folder and the same as a .ged, and
// the individual of its fullest ancestry.
struct Royal {
  std::string folder, gedcom;
  paf::Rin start = 0;
};

const Royal& RoyalFiles() {
  static const Royal royal = [] {
    Royal made;
    const dbwriter::DatabaseSpec spec = bench::RoyalPedigree();
    made.folder = Folder() / "royal";
    fs::create_directories(made.folder);
    std::string error;
    if (!dbwriter::WriteDatabase(spec, made.folder, error)) std::abort();
    programs::DatabaseArgument argument;
    if (!programs::OpenDatabaseArgument(kProgram, made.folder, argument, error)) std::abort();
    made.start = bench::WorstStart(spec, *argument.database, argument.highestRin);
    made.gedcom = Folder() / "royal.ged";
    const gedcom::GedcomExport exported = gedcom::ExportGedcom(*argument.database, gedcom::ExportVersion::V551, "bench");
    if (!platform::WriteWholeFile(made.gedcom, exported.text, error)) std::abort();
    return made;
  }();
  return royal;
}

// kinreach-count's start: its database argument opened, the ancestry of
// the fullest individual analysed.
void BM_RoyalStart(benchmark::State& state, bool fromGedcom) {
  const Royal& royal = RoyalFiles();
  const std::string& path = fromGedcom ? royal.gedcom : royal.folder;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    programs::DatabaseArgument argument;
    std::string error;
    if (!programs::OpenDatabaseArgument(kProgram, path, argument, error)) std::abort();
    ancestry::AncestryAnalysis analysis;
    ancestry::AnalyseAncestry(*argument.database, argument.highestRin, royal.start, analysis);
    benchmark::DoNotOptimize(analysis.distinctAncestors);
  }
  state.counters["all_threads_cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_RoyalStart, folder, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RoyalStart, gedcom, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  return 0;
}
