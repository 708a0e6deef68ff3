#include "paf/name_file.h"

#include <algorithm>

#include "paf/record_bytes.h"
#include "platform/cp437.h"
#include "platform/letter_case.h"

namespace kinreach::paf {
namespace {

constexpr std::int16_t kRootNameNumber = 1;
// A walk through a sound tree reads each entry at most once, and there are
// no more distinct name numbers than this; a walk that reads more has met a
// cycle of links in a damaged file.
constexpr int kMostEntriesRead = 32768;

using NameRecord = std::uint8_t[kNameRecordSize];

// Entry n is at offset n * 21. A record beyond the end of the file reads as
// zero bytes: an empty text with both links 0.
void ReadNameRecord(Database& database, std::int16_t nameNumber, NameRecord& record) {
  database.ReadBytes(DatabaseFile::Names, static_cast<std::uint64_t>(nameNumber) * kNameRecordSize, record,
                     sizeof record);
}

std::string_view Significant(std::string_view text) { return text.substr(0, kNameTextLongest); }

// What a typed text and an entry's text are compared by: their letters as
// plain capitals, accents left off.
std::string Folded(std::string_view text) { return platform::InCp437PlainCapitals(Significant(text)); }

constexpr char kHighestCode = '\xFF';
constexpr char kPrefixMark = '*';

bool CodeBefore(char a, char b) { return static_cast<std::uint8_t>(a) < static_cast<std::uint8_t>(b); }

// The tree keys of the entries that a folded text names all lie from
// `lowest` to `highest`. Where the text holds a letter, an entry may hold
// it or any accented form of it, whose codes the tree sorts apart (E, é, ê,
// ë, è, É); the lowest key takes the lowest code of each position's forms,
// the highest the highest.
struct TreeKeyRange {
  std::string lowest;
  std::string highest;
};

// A prefix names keys that go on past it, up to the longest key; the
// highest of them goes on in the highest code.
TreeKeyRange TreeKeysNamedBy(const NamePattern& pattern) {
  const std::string folded = Folded(pattern.text);
  TreeKeyRange range{NameTreeKey(folded), NameTreeKey(folded)};
  for (std::size_t i = 0; i < folded.size(); ++i) {
    for (int code = 1; code < 256; ++code) {
      const char form = static_cast<char>(code);
      if (platform::Cp437PlainCapital(form) != folded[i]) continue;
      const char key = platform::AsciiCapital(form);
      range.lowest[i] = std::min(range.lowest[i], key, CodeBefore);
      range.highest[i] = std::max(range.highest[i], key, CodeBefore);
    }
  }
  if (pattern.prefix) range.highest.resize(kNameTextLongest, kHighestCode);
  return range;
}

}  // namespace

std::string EntryText(const std::uint8_t* record) {
  const std::uint8_t* text = record + kNameTextOffset;
  const std::uint8_t* end = std::find(text, text + kNameTextWidth, 0);
  return std::string(text, end);
}

std::string NameText(Database& database, std::int16_t nameNumber) {
  NameRecord record = {};
  if (nameNumber >= 0) ReadNameRecord(database, nameNumber, record);
  return EntryText(record);
}

std::string NameTreeKey(std::string_view text) { return platform::InAsciiCapitals(Significant(text)); }

bool NameKeySortsBefore(std::string_view left, std::string_view right) {
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), CodeBefore);
}

bool TypedNameAgrees(std::string_view typedName, std::string_view entryText) {
  return Folded(typedName) == Folded(entryText);
}

bool NamePattern::Agrees(std::string_view entryText) const {
  if (!prefix) return TypedNameAgrees(text, entryText);
  return !entryText.empty() && Folded(entryText).starts_with(Folded(text));
}

NamePattern ReadNamePattern(std::string_view typed) {
  if (typed.ends_with(kPrefixMark)) return {std::string(typed.substr(0, typed.size() - 1)), true};
  return {std::string(typed), false};
}

// The walk goes down each side of an entry under which the range of tree
// keys may lie: one side for an entry outside the range, as in any search
// tree, and both for an entry inside it, one named or one between two
// spellings of the name. For a name without accented letters that is one
// record per level of the tree down to the entry named, and then one path
// down each of its sides, which can hold another entry with the same first
// 16 characters. The file is kept open for the whole walk.
//
// A damaged file cannot make the walk hang: a link of 0 or a negative link
// ends a path, a link beyond the end of the file reads an empty entry whose
// links are 0, and a cycle of links is cut off after as many reads as there
// are name numbers.
NameNumbers FindName(Database& database, const NamePattern& pattern) {
  const TreeKeyRange range = TreeKeysNamedBy(pattern);
  const DatabaseOperation walk(database);
  NameNumbers found;
  std::vector<bool> listed(kMostEntriesRead + 1, false);  // a damaged tree can lead to an entry twice
  std::vector<std::int16_t> waiting{kRootNameNumber};
  for (int read = 0; !waiting.empty() && read < kMostEntriesRead;) {
    const std::int16_t nameNumber = waiting.back();
    waiting.pop_back();
    if (nameNumber <= 0) continue;
    ++read;
    NameRecord record = {};
    ReadNameRecord(database, nameNumber, record);
    const std::string text = EntryText(record);
    if (pattern.Agrees(text) && !listed[static_cast<std::size_t>(nameNumber)]) {
      listed[static_cast<std::size_t>(nameNumber)] = true;
      found.push_back(nameNumber);
    }
    const std::string key = NameTreeKey(text);
    if (!NameKeySortsBefore(range.highest, key)) waiting.push_back(GetInt16(record, kHigherLinkOffset));
    if (!NameKeySortsBefore(key, range.lowest)) waiting.push_back(GetInt16(record, kLowerLinkOffset));
  }
  return found;
}

}  // namespace kinreach::paf
