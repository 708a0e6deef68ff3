// The RINs of the individuals and the marriage numbers of the families.
// The numbers of a file's RIN (or REFN) tags are kept where they can be,
// so that an individual keeps the RIN the genealogist knows; otherwise the
// records are numbered 1, 2, 3 ... in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kinreach::tools {

// The highest RIN and marriage number a database can hold: both are 16-bit
// in the files, and 32767 would wrap when its record number is formed.
inline constexpr std::int32_t kMaxRecordNumber = 32766;

struct RecordNumbers {
  std::vector<std::int32_t> numbers;  // numbers[i]: that of record i in file order
  bool fromTags = false;              // the file's own numbers were kept
};

// `tagValues[i]`: the value of record i's RIN tag, or of its REFN tag when
// it has no RIN, or empty when it has neither. RINs and REFNs may mix from
// record to record. The tags' numbers are kept when every record has one,
// all are whole numbers from 1 to kMaxRecordNumber, and no two are equal;
// otherwise the records are numbered in file order. No records have no
// numbers of their own to keep.
RecordNumbers NumberRecords(const std::vector<std::string>& tagValues);

}  // namespace kinreach::tools
