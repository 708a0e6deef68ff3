#include "dbwriter/short_text.h"

namespace kinreach::dbwriter {

ShortTextOrder OrderOf(ShortText text) {
  if constexpr (std::endian::native == std::endian::little) {
    return {__builtin_bswap64(text.head), __builtin_bswap64(text.tail)};
  }
  return {text.head, text.tail};
}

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
