#include "paf/name_file.h"

#include <algorithm>

#include "driver/capitals.h"
#include "driver/key_wait.h"
#include "driver/screen_text.h"
#include "paf/database_file.h"
#include "paf/record_bytes.h"

namespace kinreach::paf {
namespace {

constexpr std::int16_t kRootNameNumber = 1;
// A walk through a sound tree reads each entry at most once, and there are
// no more distinct name numbers than this; a walk that reads more has met a
// cycle of links in a damaged file.
constexpr int kMostEntriesRead = 32768;

constexpr int kNotFoundRow = 23;
constexpr std::string_view kNotFoundMessage = "Name not found in NAME2.DAT.  Hit <Enter>";
constexpr int kNotFoundBlanks = 60;

using NameRecord = std::uint8_t[kNameRecordSize];

// Entry n is at offset n * 21. A record beyond the end of the file reads as
// zero bytes: an empty text with both links 0.
void ReadNameRecord(std::string_view directory, std::int16_t nameNumber, NameRecord& record) {
  ReadDatabaseBytes(directory, kNameFileName, static_cast<std::uint64_t>(nameNumber) * kNameRecordSize, record,
                    sizeof record);
}

// The order of the tree: byte by byte as unsigned values, a prefix first.
bool SortsBefore(std::string_view left, std::string_view right) {
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
    return static_cast<std::uint8_t>(a) < static_cast<std::uint8_t>(b);
  });
}

void TellNameNotFound() {
  driver::WriteAt(kNotFoundRow, 1, kNotFoundMessage);
  driver::WaitKeyCode();
  driver::WriteBlanks(kNotFoundRow, kNotFoundBlanks);
}

}  // namespace

std::string EntryText(const std::uint8_t* record) {
  const std::uint8_t* text = record + kNameTextOffset;
  const std::uint8_t* end = std::find(text, text + kNameTextWidth, 0);
  return std::string(text, end);
}

std::string NameText(std::string_view directory, std::int16_t nameNumber) {
  NameRecord record = {};
  if (nameNumber >= 0) ReadNameRecord(directory, nameNumber, record);
  return EntryText(record);
}

// One record per level of the tree, the file kept open for the whole walk.
// A damaged file cannot make the walk hang: a link of 0 or a negative link ends
// it, a link beyond the end of the file reads an empty entry whose links are
// 0, and a cycle of links is cut off after as many reads as there are name
// numbers.
std::int16_t FindName(std::string_view directory, std::string_view typedName) {
  const std::string key = driver::InCapitals(typedName);
  const DatabaseKeptOpen open(directory);
  std::int16_t nameNumber = kRootNameNumber;
  for (int read = 0; nameNumber > 0 && read < kMostEntriesRead; ++read) {
    NameRecord record = {};
    ReadNameRecord(directory, nameNumber, record);
    const std::string text = driver::InCapitals(EntryText(record));
    if (key == text) return nameNumber;
    nameNumber = GetInt16(record, SortsBefore(key, text) ? kLowerLinkOffset : kHigherLinkOffset);
  }
  TellNameNotFound();
  return 0;
}

}  // namespace kinreach::paf
