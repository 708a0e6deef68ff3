#include "gedcom/gedcom_record_count.h"

#include <bit>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_utf16.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr std::size_t kMostLevelDigits = 2;  // "0" and "00" are both level 0

constexpr bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Calls `found(at)` for each CR and LF of `bytes` from `from`, in order.
template <typename Found>
void ForEachLineEnd(std::string_view bytes, std::size_t from, Found found) {
  std::size_t at = from;
#if defined(__SSE2__)
  constexpr std::size_t kBlock = sizeof(__m128i);
  const __m128i feeds = _mm_set1_epi8('\n');
  const __m128i returns = _mm_set1_epi8('\r');
  for (; at + kBlock <= bytes.size(); at += kBlock) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
    auto ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, feeds), _mm_cmpeq_epi8(block, returns))));
    for (; ends != 0; ends &= ends - 1) found(at + static_cast<std::size_t>(std::countr_zero(ends)));
  }
#endif
  for (; at < bytes.size(); ++at) {
    if (IsLineEnd(bytes[at])) found(at);
  }
}

// The tag of the line beginning at `at` when it is of level 0, read as the
// tree reads a line: blanks, the level's digits and a blank, blanks, an
// xref between @ signs on the same line, blanks, and the tag up to a blank
// or the line's end. Nothing for a line of another level or none.
std::string_view LevelZeroTag(std::string_view bytes, std::size_t at) {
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
  if (digits == 0 || at >= size || !platform::IsBlank(bytes[at])) return {};
  skipBlanks();
  if (at < size && bytes[at] == '@') {
    ++at;
    while (at < size && bytes[at] != '@' && !IsLineEnd(bytes[at])) ++at;
    if (at >= size || bytes[at] != '@') return {};
    ++at;
    skipBlanks();
  }
  const std::size_t tag = at;
  while (at < size && !platform::IsBlank(bytes[at]) && !IsLineEnd(bytes[at])) ++at;
  return bytes.substr(tag, at - tag);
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
  // Only a line whose first byte is a blank or a 0 can be of level 0.
  const auto take = [&](std::size_t line) {
    if (line >= bytes.size() || (bytes[line] != '0' && !platform::IsBlank(bytes[line]))) return;
    const std::string_view tag = LevelZeroTag(bytes, line);
    if (platform::IsInCapitals(tag, "INDI")) ++counts.individuals;
    if (platform::IsInCapitals(tag, "FAM")) ++counts.families;
  };
  const std::size_t start = bytes.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  take(start);
  ForEachLineEnd(bytes, start, [&](std::size_t end) { take(end + 1); });
  return counts;
}

}  // namespace kinreach::gedcom
