/*
 * Sizes a count's list files without writing them. Each generation of the walk yields one file's
 * lines and bytes, which also go into the totals, and the totals decide whether progress is shown.
 */
#include "ancestry/count_plan.h"

#include <string_view>
#include <utility>

#include "ancestry/generation_walk.h"
#include "platform/line_end.h"
#include "platform/print_form.h"

namespace kinreach::ancestry {
namespace {

// The bytes of one list line naming `individual`.
std::uint32_t LineBytes(Individual individual) {
  return static_cast<std::uint32_t>(platform::PrintForm(individual).size() + platform::kLineEnd.size());
}

}  // namespace

CountPlan PlanCount(Pedigree& pedigree, Individual start) {
  CountPlan plan;
  plan.start = start;
  GenerationWalk<SlotCount> walk(pedigree, start);
  while (walk.Next()) {
    SlotCount lines;
    SlotCount bytes;
    for (const Individual individual : walk.Individuals()) {
      const SlotCount& slots = walk.SlotsOf(individual);
      lines += slots;
      // An individual in 4 slots is listed 4 times, so its line's bytes count 4 times.
      bytes += slots * LineBytes(individual);
    }
    plan.totalLines += lines;
    plan.listBytes += bytes;
    // Moved only after the totals have taken their share.
    plan.listLines.push_back(std::move(lines));
    plan.listFileBytes.push_back(std::move(bytes));
  }
  const SlotCount listFileLines = SlotCount(plan.listLines.size()) * kLinesPerListFile;
  plan.showsProgress = plan.totalLines + listFileLines >= SlotCount(kLongCountLines);
  return plan;
}

}  // namespace kinreach::ancestry
