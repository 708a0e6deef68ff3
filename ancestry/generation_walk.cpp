#include "ancestry/generation_walk.h"

#include <utility>

namespace kinreach::ancestry {

template <typename Count>
void GenerationWalk<Count>::Generation::Add(const Parents& parents, const Count& slots) {
  for (const Individual parent : parents) {
    Count& held = slots_[static_cast<std::size_t>(parent)];
    if (held.IsZero()) {  // a copy into the room a cleared count kept
      present_.push_back(parent);
      held = slots;
    } else {
      held += slots;
    }
  }
}

template <typename Count>
void GenerationWalk<Count>::Generation::Clear() {
  for (const Individual individual : present_) slots_[static_cast<std::size_t>(individual)].Reset();
  present_.clear();
}

template <typename Count>
GenerationWalk<Count>::GenerationWalk(Pedigree& pedigree, Individual start)
    : pedigree_(pedigree), current_(pedigree.ParentNumbers()), next_(pedigree.ParentNumbers()) {
  next_.Add(pedigree_.ParentsOf(start), Count(1));
}

template <typename Count>
bool GenerationWalk<Count>::Next() {
  current_.Clear();
  if (static_cast<std::size_t>(number_) >= pedigree_.ParentNumbers()) return false;
  std::swap(current_, next_);
  if (current_.Individuals().empty()) return false;
  ++number_;
  unrecorded_.Reset();
  for (const Individual individual : current_.Individuals()) {
    const Parents parents = pedigree_.ParentsOf(individual);
    const Count& slots = current_.SlotsOf(individual);
    next_.Add(parents, slots);
    for (int absent = parents.count; absent < 2; ++absent) unrecorded_ += slots;
  }
  return true;
}

template class GenerationWalk<SlotCount>;
template class GenerationWalk<RoundedCount>;

}  // namespace kinreach::ancestry
