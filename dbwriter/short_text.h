// A name or place text as an entry holds it: at most 16 bytes, none of them
// zero, kept in two 64-bit words, its bytes in order and zero bytes after.
// Two texts are the same when their words are, so that a text is found by
// comparing two numbers rather than its letters.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace kinreach::dbwriter {

struct ShortText {
  std::uint64_t head = 0;  // bytes 0 to 7 as they lie in memory
  std::uint64_t tail = 0;  // bytes 8 to 15
  bool operator==(const ShortText&) const = default;
  bool Empty() const { return head == 0; }
};

namespace short_text_detail {

inline constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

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
inline std::uint64_t FirstBytes(const char* bytes, std::size_t size) {
  if (size == kWordBytes) return Load<std::uint64_t>(bytes);
  if (size >= 4) {
    const std::uint64_t last = Load<std::uint32_t>(bytes + size - 4);
    return Load<std::uint32_t>(bytes) | last << (8 * (size - 4));
  }
  if (size == 0) return 0;
  const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * at); };
  return byte(0) | byte(size / 2) | byte(size - 1);
}

// The bytes of the word from a to z made capitals: each byte's low seven
// bits are compared with 'a' and past 'z' by an addition that cannot carry
// into the next byte, and only bytes whose top bit is clear are changed.
inline std::uint64_t WordInAsciiCapitals(std::uint64_t word) {
  constexpr std::uint64_t kEachByte = 0x0101010101010101;
  const std::uint64_t low = word & (0x7F * kEachByte);
  const std::uint64_t fromA = low + (0x80 - 'a') * kEachByte;
  const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kEachByte;
  const std::uint64_t small = (fromA ^ pastZ) & ~word & (0x80 * kEachByte);
  return word ^ (small >> 2);  // 0x80 >> 2 is the 0x20 between a and A
}

// The bytes of the word, taken in memory order, before its first zero byte:
// each byte's top bit is marked where neither its low seven bits, added to
// 0x7F, nor the byte itself has that bit set, which is where it is zero.
inline std::size_t WordBytesBeforeZero(std::uint64_t word) {
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
  const std::uint64_t zero = ~(((word & kLowBits) + kLowBits) | word | kLowBits);
  if (zero == 0) return kWordBytes;
  const int bits = std::endian::native == std::endian::little ? std::countr_zero(zero) : std::countl_zero(zero);
  return static_cast<std::size_t>(bits) / 8;
}

}  // namespace short_text_detail

// For a text that CheckNameText accepts (dbwriter/name_tree.h). Inline,
// as the lookup of every text of an import starts here.
inline ShortText ToShortText(std::string_view text) {
  using namespace short_text_detail;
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

// The same text with a to z made capitals, every other code as it is.
inline ShortText InAsciiCapitals(ShortText text) {
  using short_text_detail::WordInAsciiCapitals;
  return {WordInAsciiCapitals(text.head), WordInAsciiCapitals(text.tail)};
}

// The bytes of the text before its first zero byte; for one made of a text
// of at most 16 bytes, fewer than its size if it holds a zero byte.
inline std::size_t BytesBeforeZero(ShortText text) {
  using short_text_detail::WordBytesBeforeZero;
  const std::size_t head = WordBytesBeforeZero(text.head);
  return head < short_text_detail::kWordBytes ? head : head + WordBytesBeforeZero(text.tail);
}

// The text's bytes where its words lie, up to the first zero byte.
inline std::string_view BytesOf(const ShortText& text) {
  static_assert(sizeof(ShortText) == 2 * short_text_detail::kWordBytes, "the words hold the bytes and nothing else");
  return {reinterpret_cast<const char*>(&text), BytesBeforeZero(text)};
}

// A text's words with its first byte highest, so that comparing them as
// numbers orders texts byte by byte as unsigned values, a prefix first: the
// zero bytes after a text are below every byte a longer text goes on in.
struct ShortTextOrder {
  std::uint64_t first = 0;   // bytes 0 to 7
  std::uint64_t second = 0;  // bytes 8 to 15
  auto operator<=>(const ShortTextOrder&) const = default;
};
inline ShortTextOrder OrderOf(ShortText text) {
  if constexpr (std::endian::native == std::endian::little) {
    return {__builtin_bswap64(text.head), __builtin_bswap64(text.tail)};
  }
  return {text.head, text.tail};
}

// The numbers given to texts, each found by its words in an open table.
class ShortTextNumbers {
 public:
  // The number given to `text`, or null when it has none. Inline, as every
  // text of an import is looked up here.
  const std::uint16_t* Find(ShortText text) const {
    const Slot& slot = slots_[SlotOf(text)];
    return slot.text.Empty() ? nullptr : &slot.number;
  }
  // For a text not empty and given no number yet.
  void Put(ShortText text, std::uint16_t number);
  std::size_t Size() const { return size_; }

 private:
  struct Slot {
    ShortText text;  // empty for a free slot
    std::uint16_t number = 0;
  };
  // The slot that holds `text`, or the free one where it would go.
  std::size_t SlotOf(ShortText text) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t place = FirstSlot(text, std::countr_zero(slots_.size()));; place = (place + 1) & mask) {
      const ShortText& there = slots_[place].text;
      if (there.Empty() || there == text) return place;
    }
  }
  // The first slot to look in, of 2^bits: the top bits of a product, which
  // every bit of the text moves, where the low bits would hang on its first
  // bytes alone.
  static std::size_t FirstSlot(ShortText text, int bits) {
    const std::uint64_t mixed = (text.head ^ (text.tail * 0x9E3779B97F4A7C15)) * 0xC2B2AE3D27D4EB4F;
    return static_cast<std::size_t>(mixed >> (64 - bits));
  }
  void Grow();

  std::vector<Slot> slots_ = std::vector<Slot>(kFirstSlots);
  std::size_t size_ = 0;
  static constexpr std::size_t kFirstSlots = 64;  // a power of two
};

}  // namespace kinreach::dbwriter
