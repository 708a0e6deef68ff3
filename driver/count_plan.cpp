/*
 * Works out, generation by generation, how many lines and bytes a count's list files will take,
 * and words a refusal when the disk lacks the room. PlanCount keeps two generations: it reads slot
 * counts from one while adding each individual's parents to the other, then swaps them. The totals
 * gather in the plan, whose bytes DiskRefusal compares with the free space.
 */
#include "driver/count_plan.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "ancestry/parents.h"
#include "platform/dos_files.h"
#include "platform/print_form.h"

namespace kinreach::driver {

using ancestry::kRinsOfParents;
using ancestry::Parents;
using ancestry::ParentsCache;
using ancestry::ParentsOf;
namespace {

using ancestry::SlotCount;

// Without a loop no ancestry has more generations than there are RINs of
// parents; a plan that goes on longer has met a loop the check let by.
constexpr std::size_t kMostGenerations = ancestry::kRinsOfParents + 1;
constexpr std::string_view kLineEnd = "\r\n";

// The bytes of one list line naming `rin`.
std::uint32_t LineBytes(paf::Rin rin) {
  return static_cast<std::uint32_t>(platform::PrintForm(rin).size() + kLineEnd.size());
}

// One generation: the individuals in it and the slots each fills.
class Generation {
 public:
  // Indexed by RIN without a check, so a RIN added must lie from 0 to kRinsOfParents - 1.
  Generation() : slots_(ancestry::kRinsOfParents) {}

  // A parent reached through children of 1 and 2 slots holds 3 but is listed once, as zero slots
  // mark a newcomer; so `slots` must not be zero.
  void Add(paf::Rin rin, const SlotCount& slots) {
    SlotCount& held = slots_[static_cast<std::size_t>(rin)];
    if (held.IsZero()) present_.push_back(rin);
    held += slots;
  }
  bool Empty() const { return present_.empty(); }
  const std::vector<paf::Rin>& Present() const { return present_; }
  const SlotCount& SlotsOf(paf::Rin rin) const { return slots_[static_cast<std::size_t>(rin)]; }
  // Resets just the entries in use, sparing a pass over the whole table each generation.
  void Clear() {
    for (const paf::Rin rin : present_) slots_[static_cast<std::size_t>(rin)] = SlotCount();
    present_.clear();
  }

 private:
  std::vector<SlotCount> slots_;
  std::vector<paf::Rin> present_;
};

void AddParents(const ancestry::Parents& parents, const SlotCount& slots, Generation& next) {
  for (int i = 0; i < parents.count; ++i) next.Add(parents.rins[static_cast<std::size_t>(i)], slots);
}

}  // namespace

CountPlan PlanCount(paf::Database& database, paf::Rin highestRin, paf::Rin startRin) {
  const paf::DatabaseOperation planning(database);
  ancestry::ParentsCache parents(database, highestRin);
  Generation current, next;
  // List file 1 holds the parents, so the start individual adds no line.
  AddParents(ancestry::ParentsOf(database, highestRin, startRin), SlotCount(1), next);
  CountPlan plan;
  plan.startRin = startRin;
  plan.highestRin = highestRin;
  while (!next.Empty() && plan.listLines.size() < kMostGenerations) {
    // The previous round cleared current, so after the swap next is empty.
    std::swap(current, next);
    SlotCount lines;
    for (const paf::Rin rin : current.Present()) {
      const SlotCount& slots = current.SlotsOf(rin);
      lines += slots;
      // With a four-character print form, 3 slots take 3 * (4 + 2) = 18 bytes.
      plan.listBytes += slots * LineBytes(rin);
      AddParents(parents.Of(rin), slots, next);
    }
    current.Clear();
    plan.totalLines += lines;
    // The move empties lines, so totalLines takes it first.
    plan.listLines.push_back(std::move(lines));
  }
  // Forty list files weigh as 200,000 further lines.
  const SlotCount listFileLines = SlotCount(plan.listLines.size()) * kLinesPerListFile;
  plan.showsProgress = plan.totalLines + listFileLines >= SlotCount(kLongCountLines);
  return plan;
}

std::string DiskSizeText(const ancestry::SlotCount& bytes) {
  static constexpr std::array<std::string_view, 11> kUnits = {"B",  "kB", "MB", "GB", "TB", "PB",
                                                              "EB", "ZB", "YB", "RB", "QB"};
  long double value = bytes.Fits64() ? static_cast<long double>(bytes.Value64()) : bytes.ToDouble();
  std::size_t unit = 0;
  while (value >= 1000 && unit + 1 < kUnits.size()) {
    value /= 1000;
    ++unit;
  }
  char text[64];
  // From 9.95 one decimal would round to 10.0, so 9960 bytes read "10 kB", while 4200 read "4.2
  // kB".
  if (unit > 0 && value < 9.95L) {
    std::snprintf(text, sizeof text, "%.1Lf", value);
  } else {
    std::snprintf(text, sizeof text, "%.0Lf", value);
  }
  return std::string(text) + " " + std::string(kUnits[unit]);
}

std::string DiskRefusal(const CountPlan& plan, const std::string& directory) {
  std::uint64_t freeBytes = 0;
  std::string error;
  // Lists that exactly fill the free space still fit.
  if (!platform::FreeSpace(directory, freeBytes, error) || plan.listBytes <= ancestry::SlotCount(freeBytes)) return {};
  return "This count needs " + DiskSizeText(plan.listBytes) + " of list files; the disk has " +
         DiskSizeText(freeBytes) + " free.";
}

}  // namespace kinreach::driver
