#include "dbwriter/short_text.h"

#include <bit>
#include <cstring>

namespace kinreach::dbwriter {
namespace {

constexpr std::size_t kWordBytes = sizeof(std::uint64_t);
constexpr std::uint64_t kEachByte = 0x0101010101010101;

// The bytes of the word from a to z made capitals: each byte's low seven
// bits are compared with 'a' and past 'z' by an addition that cannot carry
// into the next byte, and only bytes whose top bit is clear are changed.
std::uint64_t WordInAsciiCapitals(std::uint64_t word) {
  const std::uint64_t low = word & (0x7F * kEachByte);
  const std::uint64_t fromA = low + (0x80 - 'a') * kEachByte;
  const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kEachByte;
  const std::uint64_t small = (fromA ^ pastZ) & ~word & (0x80 * kEachByte);
  return word ^ (small >> 2);  // 0x80 >> 2 is the 0x20 between a and A
}

template <typename Word>
Word Load(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The first `size` bytes (at most eight) from `bytes` as they lie in the
// memory of a machine that puts the lowest byte first, zero bytes after,
// read without going past them and without a call of memcpy: two loads
// that overlap, or for fewer than four bytes the first, middle and last.
std::uint64_t FirstBytes(const char* bytes, std::size_t size) {
  if (size == kWordBytes) return Load<std::uint64_t>(bytes);
  if (size >= 4) {
    const std::uint64_t last = Load<std::uint32_t>(bytes + size - 4);
    return Load<std::uint32_t>(bytes) | last << (8 * (size - 4));
  }
  if (size == 0) return 0;
  const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * at); };
  return byte(0) | byte(size / 2) | byte(size - 1);
}

// The first slot to look in, of 2^bits: the top bits of a product, which
// every bit of the text moves, where the low bits would hang on its first
// bytes alone.
std::size_t FirstSlot(ShortText text, int bits) {
  const std::uint64_t mixed = (text.head ^ (text.tail * 0x9E3779B97F4A7C15)) * 0xC2B2AE3D27D4EB4F;
  return static_cast<std::size_t>(mixed >> (64 - bits));
}

}  // namespace

ShortText ToShortText(std::string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    const std::size_t size = text.size();
    if (size <= kWordBytes) return {FirstBytes(text.data(), size), 0};
    return {Load<std::uint64_t>(text.data()), FirstBytes(text.data() + kWordBytes, size - kWordBytes)};
  }
  unsigned char bytes[2 * kWordBytes] = {};
  std::memcpy(bytes, text.data(), text.size());
  ShortText packed;
  std::memcpy(&packed.head, bytes, kWordBytes);
  std::memcpy(&packed.tail, bytes + kWordBytes, kWordBytes);
  return packed;
}

ShortText InAsciiCapitals(ShortText text) { return {WordInAsciiCapitals(text.head), WordInAsciiCapitals(text.tail)}; }

ShortTextOrder OrderOf(ShortText text) {
  if constexpr (std::endian::native == std::endian::little) {
    return {__builtin_bswap64(text.head), __builtin_bswap64(text.tail)};
  }
  return {text.head, text.tail};
}

const std::uint16_t* ShortTextNumbers::Find(ShortText text) const {
  const Slot& slot = slots_[SlotOf(text)];
  return slot.text.Empty() ? nullptr : &slot.number;
}

void ShortTextNumbers::Put(ShortText text, std::uint16_t number) {
  if (2 * (size_ + 1) > slots_.size()) Grow();
  slots_[SlotOf(text)] = {text, number};
  ++size_;
}

std::size_t ShortTextNumbers::SlotOf(ShortText text) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t place = FirstSlot(text, std::countr_zero(slots_.size()));; place = (place + 1) & mask) {
    const ShortText& there = slots_[place].text;
    if (there.Empty() || there == text) return place;
  }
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
