#include "gedcom/gedcom_record_count.h"

#include <string>

#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_line_ends.h"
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

// Calls `found(at)` for each line, in order, that begins after a CR or LF
// with a 0 or a blank.
template <typename Found>
void ForEachLineMaybeLevelZero(std::string_view bytes, Found found) {
  LineEnds ends(bytes);
  for (std::size_t end = ends.Next(); end + 1 < bytes.size(); end = ends.Next()) {
    if (MayBeLevelZero(bytes[end + 1])) found(end + 1);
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
  ForEachLineMaybeLevelZero(bytes, take);
  return counts;
}

}  // namespace kinreach::gedcom
