// A name or place text as an entry holds it: at most 16 bytes, none of them
// zero, kept in two 64-bit words, its bytes in order and zero bytes after.
// Two texts are the same when their words are, so that a text is found by
// comparing two numbers rather than its letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kinreach::dbwriter {

struct ShortText {
  std::uint64_t head = 0;  // bytes 0 to 7 as they lie in memory
  std::uint64_t tail = 0;  // bytes 8 to 15
  bool operator==(const ShortText&) const = default;
  bool Empty() const { return head == 0; }
};

// For a text that CheckNameText accepts (dbwriter/name_tree.h).
ShortText ToShortText(std::string_view text);
// The same text with a to z made capitals, every other code as it is.
ShortText InAsciiCapitals(ShortText text);

// A text's words with its first byte highest, so that comparing them as
// numbers orders texts byte by byte as unsigned values, a prefix first: the
// zero bytes after a text are below every byte a longer text goes on in.
struct ShortTextOrder {
  std::uint64_t first = 0;   // bytes 0 to 7
  std::uint64_t second = 0;  // bytes 8 to 15
  auto operator<=>(const ShortTextOrder&) const = default;
};
ShortTextOrder OrderOf(ShortText text);

// The numbers given to texts, each found by its words in an open table.
class ShortTextNumbers {
 public:
  // The number given to `text`, or null when it has none.
  const std::uint16_t* Find(ShortText text) const;
  // For a text not empty and given no number yet.
  void Put(ShortText text, std::uint16_t number);
  std::size_t Size() const { return size_; }

 private:
  struct Slot {
    ShortText text;  // empty for a free slot
    std::uint16_t number = 0;
  };
  // The slot that holds `text`, or the free one where it would go.
  std::size_t SlotOf(ShortText text) const;
  void Grow();

  std::vector<Slot> slots_ = std::vector<Slot>(kFirstSlots);
  std::size_t size_ = 0;
  static constexpr std::size_t kFirstSlots = 64;  // a power of two
};

}  // namespace kinreach::dbwriter
