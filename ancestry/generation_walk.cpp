#include "ancestry/generation_walk.h"

#include <utility>

namespace kinreach::ancestry {

void GenerationWalk::Generation::Add(const Parents& parents, const SlotCount& slots) {
  for (const Individual parent : parents) {
    SlotCount& held = slots_[static_cast<std::size_t>(parent)];
    if (held.IsZero()) present_.push_back(parent);
    held += slots;
  }
}

void GenerationWalk::Generation::Clear() {
  for (const Individual individual : present_) slots_[static_cast<std::size_t>(individual)] = SlotCount();
  present_.clear();
}

GenerationWalk::GenerationWalk(Pedigree& pedigree, Individual start)
    : pedigree_(pedigree), current_(pedigree.ParentNumbers()), next_(pedigree.ParentNumbers()) {
  next_.Add(pedigree_.ParentsOf(start), SlotCount(1));
}

bool GenerationWalk::Next() {
  current_.Clear();
  if (static_cast<std::size_t>(number_) >= pedigree_.ParentNumbers()) return false;
  std::swap(current_, next_);
  if (current_.Individuals().empty()) return false;
  ++number_;
  for (const Individual individual : current_.Individuals()) {
    next_.Add(pedigree_.ParentsOf(individual), current_.SlotsOf(individual));
  }
  return true;
}

}  // namespace kinreach::ancestry
