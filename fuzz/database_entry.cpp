#include "driver/database_failure.h"
#include "fuzz/database_entry.h"

#include <stdlib.h>

#include <algorithm>
#include <bitset>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ancestry/ancestry_loop.h"
#include "ancestry/count_plan.h"
#include "ancestry/record_pedigree.h"
#include "ancestry/report_lines.h"
#include "driver/generation_count.h"
#include "driver/report.h"
#include "driver/report_echo.h"
#include "fuzz/database_round_trip.h"
#include "fuzz/fuzz_check.h"
#include "paf/database.h"
#include "paf/packed_date.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"

namespace kinreach::fuzz {
namespace {

using paf::Rin;

constexpr std::string_view kDirectory = "A:";
// A damaged header may claim any highest RIN; records past the end of the
// file read as zero, so reading further only costs time.
constexpr Rin kMostRinsRead = 2000;
// The first records and names are read once more with every read opening
// its file, to compare with the reads of an operation.
constexpr Rin kDirectReads = 16;
constexpr std::size_t kDirectNameReads = 16;
constexpr std::size_t kNamesLookedUp = 6;
constexpr std::string_view kFixedName = "SMITH";
// A count without a loop still doubles with every generation when two
// individuals stand for each other's parents over and over, so it is run
// only when it writes at most this many list lines.
constexpr std::int64_t kMostCountLines = 20000;
constexpr std::string_view kListFilePrefix = "KR0";

std::string_view TakeBytes(std::string_view& rest, std::size_t wanted, std::size_t cap) {
  const std::size_t length = std::min({wanted, cap, rest.size()});
  const std::string_view taken = rest.substr(0, length);
  rest.remove_prefix(length);
  return taken;
}

std::size_t LengthAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
  const std::size_t low = at < size ? data[at] : 0;
  const std::size_t high = at + 1 < size ? data[at + 1] : 0;
  return low | high << 8;
}

// A fresh folder holding the three files, the start folder for drive "A:"
// while it lives; removed with everything in it at the end.
class ScratchDatabase {
 public:
  explicit ScratchDatabase(const DatabaseFiles& files) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kinreach-fuzz-XXXXXX").string();
    FuzzCheck(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    path_ = pattern;
    Write(paf::kIndividualFileName, files.individuals);
    Write(paf::kMarriageFileName, files.marriages);
    Write(paf::kNameFileName, files.names);
    platform::SetStartFolder(path_.string());
  }
  ~ScratchDatabase() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  bool HoldsListFiles() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      if (entry.path().filename().string().starts_with(kListFilePrefix)) return true;
    }
    return false;
  }

 private:
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FuzzCheck(static_cast<bool>(out), "a scratch database file can be written");
  }

  std::filesystem::path path_;
};

// The name numbers met, in the order first met; a flat table of every
// 16-bit value keeps the thousands of lookups cheap.
class NameNumbers {
 public:
  void Collect(const paf::IndividualRecord& r) {
    for (const std::int16_t number :
         {r.surname, r.given1, r.given2, r.given3, r.nameTitle, r.birthPlace1, r.birthPlace2, r.birthPlace3,
          r.birthPlace4, r.christeningPlace1, r.christeningPlace2, r.christeningPlace3, r.christeningPlace4,
          r.deathPlace1, r.deathPlace2, r.deathPlace3, r.deathPlace4, r.burialPlace1, r.burialPlace2,
          r.burialPlace3, r.burialPlace4}) {
      const auto index = static_cast<std::uint16_t>(number);
      if (seen_[index]) continue;
      seen_[index] = true;
      inOrder_.push_back(number);
    }
  }
  const std::vector<std::int16_t>& InOrder() const { return inOrder_; }

 private:
  std::bitset<std::size_t{1} << 16> seen_;
  std::vector<std::int16_t> inOrder_;
};

void DecodeDates(const paf::IndividualRecord& r) {
  for (const paf::PackedDate& date : {r.birthDate, r.christeningDate, r.deathDate, r.burialDate}) {
    paf::DecodeDate(date);
  }
}

// Reads RIN 1 to the highest (capped) within one database operation, its
// pages cached, the first ones also outside any, opening the file for every
// read; both ways must give the same record. Gives the name numbers the records hold.
NameNumbers ReadEveryIndividual(paf::Database& database, Rin highestRin) {
  const Rin last = std::clamp(highestRin, Rin{0}, kMostRinsRead);
  std::vector<paf::IndividualRecord> direct(static_cast<std::size_t>(std::min(last, kDirectReads)));
  for (std::size_t i = 0; i < direct.size(); ++i) paf::ReadIndividual(database, static_cast<Rin>(i + 1), direct[i]);

  NameNumbers nameNumbers;
  const paf::DatabaseOperation scan(database);
  paf::IndividualRecord record;
  for (const Rin outside : {-1, 0}) paf::ReadIndividual(database, outside, record);
  for (Rin rin = 1; rin <= last; ++rin) {
    paf::ReadIndividual(database, rin, record);
    if (static_cast<std::size_t>(rin) <= direct.size()) {
      FuzzCheck(record == direct[static_cast<std::size_t>(rin - 1)], "cached and direct reads agree");
    }
    nameNumbers.Collect(record);
    DecodeDates(record);
  }
  return nameNumbers;
}

// The texts of the name numbers, read within one database operation and,
// for the first ones, outside any; then a lookup of some texts found and of a fixed
// one. A name found must be the text looked up.
void LookUpNames(paf::Database& database, const NameNumbers& nameNumbers) {
  std::vector<std::pair<std::int16_t, std::string>> texts;
  {
    const paf::DatabaseOperation scan(database);
    for (const std::int16_t number : nameNumbers.InOrder()) {
      texts.emplace_back(number, paf::NameText(database, number));
      FuzzCheck(texts.back().second.size() <= static_cast<std::size_t>(paf::kNameTextWidth),
                "a name text fits its field");
    }
  }
  for (std::size_t i = 0; i < texts.size() && i < kDirectNameReads; ++i) {
    FuzzCheck(paf::NameText(database, texts[i].first) == texts[i].second, "cached and direct names agree");
  }

  std::vector<std::string> lookUps{std::string(kFixedName)};
  for (const auto& [number, text] : texts) {
    if (lookUps.size() > kNamesLookedUp) break;
    if (!text.empty() && std::find(lookUps.begin(), lookUps.end(), text) == lookUps.end()) lookUps.push_back(text);
  }
  for (const std::string& text : lookUps) {
    for (const std::int16_t found : paf::FindName(database, paf::NamePattern{text})) {
      FuzzCheck(paf::TypedNameAgrees(text, paf::NameText(database, found)),
                "FindName finds an entry of the text looked up");
    }
  }
}

using Generations = std::vector<std::int64_t>;

std::int64_t Held(std::int64_t lines) { return std::min(lines, kMostCountLines + 1); }

std::int64_t TotalLines(const Generations& generations) {
  std::int64_t total = 0;
  for (const std::int64_t lines : generations) total = Held(total + lines);
  return total;
}

// The ancestry as the count sees it, worked out apart from the count to
// judge its loop finder and to foresee its cost.
class AncestryWalk {
 public:
  AncestryWalk(paf::Database& database, Rin highestRin) : database_(database), highestRin_(highestRin) {}

  bool IsOwnAncestor(Rin rin) {
    std::set<Rin> seen;
    std::vector<Rin> waiting = Parents(rin);
    while (!waiting.empty()) {
      const Rin next = waiting.back();
      waiting.pop_back();
      if (next == rin) return true;
      if (!seen.insert(next).second) continue;
      for (const Rin parent : Parents(next)) waiting.push_back(parent);
    }
    return false;
  }

  // The lines a count from `rin` writes into each list file: entry k for
  // list file k + 1, each held at kMostCountLines + 1. Only for an ancestry
  // in which no loop was found: meeting one is a fault of the loop finder.
  const Generations& GenerationsAbove(Rin rin) {
    if (const auto known = generations_.find(rin); known != generations_.end()) return known->second;
    FuzzCheck(onPath_.insert(rin).second, "the loop check finds every loop");
    Generations lines;
    for (const Rin parent : Parents(rin)) {
      const Generations& above = GenerationsAbove(parent);
      lines.resize(std::max(lines.size(), above.size() + 1), 0);
      lines[0] = Held(lines[0] + 1);
      for (std::size_t k = 0; k < above.size(); ++k) lines[k + 1] = Held(lines[k + 1] + above[k]);
    }
    onPath_.erase(rin);
    return generations_[rin] = std::move(lines);
  }

 private:
  const std::vector<Rin>& Parents(Rin rin) {
    if (const auto known = parents_.find(rin); known != parents_.end()) return known->second;
    std::vector<Rin> parents;
    paf::IndividualRecord individual;
    paf::ReadIndividual(database_, rin, individual);
    if (!individual.IsDeleted() && individual.parentMarriage != 0) {
      paf::MarriageRecord marriage;
      paf::ReadMarriage(database_, individual.parentMarriage, marriage);
      for (const Rin partner : {Rin{marriage.firstPartner}, Rin{marriage.secondPartner}}) {
        if (ancestry::IsParent(partner, highestRin_)) parents.push_back(partner);
      }
    }
    return parents_[rin] = std::move(parents);
  }

  paf::Database& database_;
  Rin highestRin_;
  std::map<Rin, std::vector<Rin>> parents_;
  std::map<Rin, Generations> generations_;
  std::set<Rin> onPath_;
};

// The whole report for RIN 1 on the screen, as the driver makes it once it
// has accepted the starting individual.
void CountFromFirstIndividual(paf::Database& database, const ScratchDatabase& folder, Rin highestRin) {
  constexpr Rin kStartRin = 1;
  if (highestRin < kStartRin) return;
  paf::IndividualRecord start;
  paf::ReadIndividual(database, kStartRin, start);
  if (start.IsDeleted() || start.parentMarriage == 0) return;

  ancestry::RecordPedigree pedigree(database, highestRin, kStartRin);
  const std::vector<Rin> chain = ancestry::AncestryLoop(pedigree, kStartRin);
  const Rin loop = chain.empty() ? 0 : chain.back();
  AncestryWalk walk(database, highestRin);
  if (loop != 0) {
    FuzzCheck(loop >= 1 && loop <= highestRin, "a loop RIN is a RIN in use");
    FuzzCheck(walk.IsOwnAncestor(loop), "a loop RIN is its own ancestor");
    return;
  }
  const Generations& generations = walk.GenerationsAbove(kStartRin);
  if (TotalLines(generations) > kMostCountLines) return;
  const ancestry::CountPlan plan = ancestry::PlanCount(pedigree, kStartRin);
  bool planAgrees = plan.listLines.size() == generations.size();
  for (std::size_t i = 0; planAgrees && i < generations.size(); ++i) {
    planAgrees = plan.listLines[i] == ancestry::SlotCount(static_cast<std::uint64_t>(generations[i]));
  }
  FuzzCheck(planAgrees, "the plan gives every list file the lines the ancestry holds");

  driver::ReportEcho screenOnly;
  driver::WriteReportHeading(database, kStartRin, start, screenOnly);
  {
    driver::ListFolder listFolder;
    std::string error;
    FuzzCheck(listFolder.Take(database.Directory(), false, error) == driver::ListFolder::Taken::Yes,
              "the database folder can be taken for the count");
    const driver::CountOutcome outcome = driver::CountGenerations(listFolder, pedigree, plan, screenOnly);
    const bool counted = outcome.end == driver::ReportEnd::Counted;
    FuzzCheck(counted != generations.empty(), "a count ends with its closing lines when there are parents");
    FuzzCheck(folder.HoldsListFiles() == counted, "the list files stay until the outcome goes");
  }
  FuzzCheck(!folder.HoldsListFiles(), "the outcome deletes the list files");
  if (generations.empty()) return;
  // The last generation's line stands just above the closing lines.
  const int lastList = static_cast<int>(generations.size());
  const std::string lastLine = ancestry::GenerationLineText(lastList + 1, generations.back(), lastList);
  FuzzCheck(platform::MemoryBackend::ShownScreen().find(lastLine) != std::string::npos,
            "the count reports the last generation as the ancestry holds it");
}

}  // namespace

DatabaseFiles SplitDatabaseInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t individualLength = LengthAt(data, size, 0);
  const std::size_t marriageLength = LengthAt(data, size, 2);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  rest.remove_prefix(std::min(size, kDatabaseLengthBytes));
  DatabaseFiles files;
  files.individuals = TakeBytes(rest, individualLength, kMostIndividualFileBytes);
  files.marriages = TakeBytes(rest, marriageLength, kMostMarriageFileBytes);
  files.names = TakeBytes(rest, rest.size(), kMostNameFileBytes);
  return files;
}

// A fatal stop (a file the program cannot use) is a way the program ends,
// not a fault. Nothing here waits for a key: the script holds none.
void FuzzDatabase(const std::uint8_t* data, std::size_t size) {
  const ScratchDatabase folder(SplitDatabaseInput(data, size));
  platform::MemoryBackend backend;
  try {
    paf::Database database{std::string(kDirectory), driver::StopOnDatabaseFailure};
    const Rin highestRin = paf::ReadHighestRin(database);
    LookUpNames(database, ReadEveryIndividual(database, highestRin));
    CountFromFirstIndividual(database, folder, highestRin);
    CheckGedcomRoundTrip(database);
  } catch (const platform::FatalStopped&) {
  }
}

}  // namespace kinreach::fuzz
