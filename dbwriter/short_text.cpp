#include "dbwriter/short_text.h"

namespace kinreach::dbwriter {

void ShortTextNumbers::Put(ShortText text, std::uint16_t number) {
  if (2 * (size_ + 1) > slots_.size()) Grow();
  slots_[SlotOf(text)] = {text, number};
  ++size_;
}

// At most half the slots are taken, so that a search meets a free one soon.
void ShortTextNumbers::Grow() {
  std::vector<Slot> old(2 * slots_.size());
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (!slot.text.Empty()) slots_[SlotOf(slot.text)] = slot;
  }
}

}  // namespace kinreach::dbwriter
