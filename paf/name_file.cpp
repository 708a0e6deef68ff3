#include "paf/name_file.h"

#include <algorithm>

#include "paf/database_file.h"

namespace kinreach::paf {

std::string EntryText(const std::uint8_t* record) {
  const std::uint8_t* text = record + kNameTextOffset;
  const std::uint8_t* end = std::find(text, text + kNameTextWidth, 0);
  return std::string(text, end);
}

std::string NameText(std::string_view directory, std::int16_t nameNumber) {
  std::uint8_t record[kNameRecordSize] = {};
  if (nameNumber >= 0) {
    ReadDatabaseBytes(directory, kNameFileName, static_cast<std::uint64_t>(nameNumber) * kNameRecordSize, record,
                      sizeof record);
  }
  return EntryText(record);
}

}  // namespace kinreach::paf
