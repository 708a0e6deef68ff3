#include "gedcom/gedcom_record_count.h"

#include <bit>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_utf16.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr std::size_t kMostLevelDigits = 2;  // "0" and "00" are both level 0
constexpr std::string_view kIndividualTag = "INDI";
constexpr std::string_view kFamilyTag = "FAM";

constexpr bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Whether a line whose first byte is `c` can be of level 0.
constexpr bool MayBeLevelZero(char c) { return c == '0' || platform::IsBlank(c); }

// Calls `found(at)` for each line from `from` on, in order, that begins
// after a CR or LF with a 0 or a blank: sixteen line ends and the bytes
// after them looked at at once where the machine allows.
template <typename Found>
void ForEachLineMaybeLevelZero(std::string_view bytes, std::size_t from, Found found) {
  std::size_t at = from;
#if defined(__SSE2__)
  constexpr std::size_t kBlock = sizeof(__m128i);
  const auto each = [](char c) { return _mm_set1_epi8(c); };
  const __m128i feeds = each('\n'), returns = each('\r'), zeros = each('0'), spaces = each(' '), tabs = each('\t');
  for (; at + kBlock < bytes.size(); at += kBlock) {
    const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at + 1));
    const __m128i ended = _mm_or_si128(_mm_cmpeq_epi8(ends, feeds), _mm_cmpeq_epi8(ends, returns));
    const __m128i begun =
        _mm_or_si128(_mm_cmpeq_epi8(next, zeros), _mm_or_si128(_mm_cmpeq_epi8(next, spaces), _mm_cmpeq_epi8(next, tabs)));
    auto starts = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(ended, begun)));
    for (; starts != 0; starts &= starts - 1) found(at + 1 + static_cast<std::size_t>(std::countr_zero(starts)));
  }
#endif
  for (; at + 1 < bytes.size(); ++at) {
    if (IsLineEnd(bytes[at]) && MayBeLevelZero(bytes[at + 1])) found(at + 1);
  }
}

// Where the tag of the line beginning at `at` begins when the line is of
// level 0, read as the tree reads a line: blanks, the level's digits and a
// blank, blanks, an xref between @ signs on the same line, blanks; npos for
// a line of another level or none.
std::size_t LevelZeroTagAt(std::string_view bytes, std::size_t at) {
  const std::size_t size = bytes.size();
  const auto skipBlanks = [&] {
    while (at < size && platform::IsBlank(bytes[at])) ++at;
  };
  skipBlanks();
  std::size_t digits = 0;
  while (at < size && bytes[at] == '0' && digits < kMostLevelDigits) {
    ++at;
    ++digits;
  }
  if (digits == 0 || at >= size || !platform::IsBlank(bytes[at])) return std::string_view::npos;
  skipBlanks();
  if (at < size && bytes[at] == '@') {
    ++at;
    while (at < size && bytes[at] != '@' && !IsLineEnd(bytes[at])) ++at;
    if (at >= size || bytes[at] != '@') return std::string_view::npos;
    ++at;
    skipBlanks();
  }
  return at;
}

// Whether the tag at `at`, up to a blank or the line's end, is `capitals`
// in any letter case: clearing bit 5 of a byte makes a small letter its
// capital and no other byte a letter.
bool TagAtIs(std::string_view bytes, std::size_t at, std::string_view capitals) {
  const std::size_t end = at + capitals.size();
  if (end > bytes.size()) return false;
  for (std::size_t i = 0; i < capitals.size(); ++i) {
    if ((bytes[at + i] & ~0x20) != capitals[i]) return false;
  }
  return end == bytes.size() || platform::IsBlank(bytes[end]) || IsLineEnd(bytes[end]);
}

}  // namespace

RecordCounts CountRecords(std::string_view bytes) {
  std::string decoded;
  const Utf16Order order = Utf16OrderOf(bytes);
  if (order != Utf16Order::None) {
    decoded = Utf16ToUtf8(bytes, order);
    bytes = decoded;
  }
  RecordCounts counts;
  const auto take = [&](std::size_t line) {
    const std::size_t tag = LevelZeroTagAt(bytes, line);
    if (tag == std::string_view::npos) return;
    if (TagAtIs(bytes, tag, kIndividualTag)) {
      ++counts.individuals;
    } else if (TagAtIs(bytes, tag, kFamilyTag)) {
      ++counts.families;
    }
  };
  const std::size_t start = bytes.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  take(start);
  ForEachLineMaybeLevelZero(bytes, start, take);
  return counts;
}

}  // namespace kinreach::gedcom
