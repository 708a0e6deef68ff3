// Where the lines of a text end, for the readers that walk a whole file:
// at each CR and each LF, found a block of bytes at a time.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kinreach::gedcom {

// Where the lines of a text end: at each CR and each LF. They are found a
// block of 64 bytes at a time, as one bit for each byte that ends a line,
// and the lines of a block are then ended by the bits in turn.
class LineEnds {
 public:
  explicit LineEnds(std::string_view text) : text_(text) { Load(0); }

  // The position of the next CR or LF, each given once in turn, or the
  // text's end once all are given.
  std::size_t Next() {
    while (ends_ == 0) {
      if (text_.size() - block_ <= kBlock) return text_.size();
      Load(block_ + kBlock);
    }
    const std::size_t end = block_ + static_cast<std::size_t>(std::countr_zero(ends_));
    ends_ &= ends_ - 1;
    return end;
  }

 private:
  static constexpr std::size_t kBlock = 64;

  // The bits of the block from `block`, the text's last bytes when fewer
  // than a block are left: bit k for its byte k.
  void Load(std::size_t block) {
    block_ = block;
    const std::size_t size = std::min(kBlock, text_.size() - block);
    std::uint64_t ends = 0;
    std::size_t k = 0;
#if defined(__SSE2__)
    // 16 bytes at a time; the last 16 of the text hold a block's last few.
    if (size == kBlock) {
      ends_ = SixteenEnds(block) | SixteenEnds(block + 16) << 16 | SixteenEnds(block + 32) << 32 |
              SixteenEnds(block + 48) << 48;
      return;
    }
    for (; k + 16 <= size; k += 16) ends |= SixteenEnds(block + k) << k;
    if (k < size && block + size >= 16) {
      ends |= SixteenEnds(block + size - 16) >> (k + 16 - size) << k;
      k = size;
    }
#endif
    for (; k < size; ++k) {
      if (text_[block + k] == '\n' || text_[block + k] == '\r') ends |= std::uint64_t{1} << k;
    }
    ends_ = ends;
  }

#if defined(__SSE2__)
  // The bits of the 16 bytes from `from`.
  std::uint64_t SixteenEnds(std::size_t from) const {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + from));
    const __m128i found = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
  }
#endif

  std::string_view text_;
  std::size_t block_ = 0;   // where the block of `ends_` begins
  std::uint64_t ends_ = 0;  // the line ends of the block
};

}  // namespace kinreach::gedcom
