// The RINs of the individuals and the marriage numbers of the families.
// The numbers a file gives its records are kept where they can be, so that
// an individual keeps the RIN the genealogist knows: first those of its RIN
// (or REFN) tags, then those of its xref ids (@I2194@ as 2194); otherwise
// the records are numbered 1, 2, 3 ... in file order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinreach::gedcom {

// The highest RIN and marriage number a database can hold: both are 16-bit
// in the files, and 32767 would wrap when its record number is formed.
inline constexpr std::int32_t kMaxRecordNumber = 32766;

// Where the numbers came from, in the order the rules are tried.
enum class NumberRule {
  Tags,       // the records' RIN or REFN tags
  Xrefs,      // the numbers in the records' xref ids
  FileOrder,  // 1, 2, 3 ... in file order
};

// How the individuals got their RINs, as the import reports it: "RINs from
// the individuals' RIN or REFN tags", ...
std::string_view RinRuleLine(NumberRule rule);

struct RecordNumbers {
  std::vector<std::int32_t> numbers;  // numbers[i]: that of record i in file order
  NumberRule rule = NumberRule::FileOrder;
};

// `tagValues[i]`: the value of record i's RIN tag, or of its REFN tag when
// it has no RIN, or empty when it has neither. RINs and REFNs may mix from
// record to record. The tags' numbers are kept when every record has one,
// all are whole numbers from 1 to kMaxRecordNumber, and no two are equal.
// Otherwise `xrefs[i]`, record i's xref id without its @ signs, gives the
// numbers when every record has one made of the same letters followed by
// digits ("I2194", "P0012"), and the numbers meet the same conditions.
// Otherwise the records are numbered in file order. No records have no
// numbers of their own to keep.
RecordNumbers NumberRecords(const std::vector<std::string>& tagValues, const std::vector<std::string>& xrefs = {});

}  // namespace kinreach::gedcom
