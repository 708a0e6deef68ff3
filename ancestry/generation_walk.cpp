/*
 * Steps up a pedigree with two buffers that trade places. While current_ is being read, next_
 * already holds the generation above it, each parent gathering the slots of all its children
 * there.
 */
#include "ancestry/generation_walk.h"

#include <utility>

namespace kinreach::ancestry {

template <typename Count>
void GenerationWalk<Count>::Generation::Add(const Parents& parents, const Count& slots) {
  for (const Individual parent : parents) {
    std::uint32_t& place = places_[static_cast<std::size_t>(parent)];
    if (place != 0) {
      counts_[place - 1] += slots;
      continue;
    }
    present_.push_back(parent);
    place = static_cast<std::uint32_t>(present_.size());
    if (counts_.size() < present_.size()) {
      counts_.push_back(slots);
    } else {
      counts_[place - 1] = slots;  // a copy into the room a cleared count kept
    }
  }
}

template <typename Count>
void GenerationWalk<Count>::Generation::Clear() {
  for (std::size_t i = 0; i < present_.size(); ++i) {
    // Only the entries of those present are reset, so clearing costs nothing for the rest of the
    // table.
    places_[static_cast<std::size_t>(present_[i])] = 0;
    counts_[i].Reset();
  }
  present_.clear();
}

template <typename Count>
GenerationWalk<Count>::GenerationWalk(Pedigree& pedigree, Individual start)
    : pedigree_(pedigree), current_(pedigree.ParentNumbers()), next_(pedigree.ParentNumbers()) {
  next_.Add(pedigree_.ParentsOf(start), Count(1));
}

template <typename Count>
bool GenerationWalk<Count>::Next() {
  // Must come before the swap: the cleared buffer becomes next_, and leftovers would mix into the
  // generation filled below. References from Individuals and SlotsOf do not outlast this call.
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

// The member bodies are visible only here, so another Count type needs its own instantiation.
template class GenerationWalk<SlotCount>;
template class GenerationWalk<RoundedCount>;

}  // namespace kinreach::ancestry
