// The RINs of the individuals and the marriage numbers of the families.
// The numbers a file gives its records are kept where they can be, so that
// an individual keeps the RIN the genealogist knows: first those of its RIN
// (or REFN) tags, then those of its xref ids (@I2194@ as 2194); otherwise
// the records are numbered 1, 2, 3 ... in file order.
#pragma once

#include <cstddef>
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

// How the first xref id, in file order, that broke the rule of the xref ids
// broke it.
enum class XrefFault {
  None,
  NoId,         // the record has no xref id
  NotNumbered,  // not letters followed by digits
  OtherPrefix,  // other letters than the first id's
  Zero,         // the number is 0
  TooHigh,      // the number is above kMaxRecordNumber
  Repeated,     // an earlier id has the same number
};

struct XrefBreak {
  XrefFault fault = XrefFault::None;
  std::size_t record = 0;   // the record whose id broke the rule
  std::size_t earlier = 0;  // Repeated: the earlier record of the same number
  std::int32_t number = 0;  // Repeated: the number both ids give
};

struct RecordNumbers {
  std::vector<std::int32_t> numbers;  // numbers[i]: that of record i in file order
  NumberRule rule = NumberRule::FileOrder;
  XrefBreak xrefBreak;  // why the xref ids did not number the records, when they were tried and did not
};

// Why the xref ids did not number the records: "@P9@ has another prefix",
// "@I40000@ is above 32 766", "@I7@ and @I07@ are both 7". `ids` holds each
// record's xref id as it is to be written, with its @ signs.
std::string XrefBreakText(const XrefBreak& broken, const std::vector<std::string>& ids);

// The numbers from 1 to the highest of `numbers` that none of them is, as
// the import's summary says it: "RINs 49, 112 and 19 others are free";
// empty when there are none.
std::string FreeRinsLine(const std::vector<std::int32_t>& numbers);

// `tagValues[i]`: the value of record i's RIN tag, or of its REFN tag when
// it has no RIN, or empty when it has neither. RINs and REFNs may mix from
// record to record. The tags' numbers are kept when every record has one,
// all are whole numbers from 1 to kMaxRecordNumber, and no two are equal.
// Otherwise `xrefs[i]`, record i's xref id without its @ signs, gives the
// numbers when every record has one made of the same letters followed by
// digits ("I2194", "P0012"), and the numbers meet the same conditions.
// Otherwise the records are numbered in file order. No records have no
// numbers of their own to keep. A file read beyond the database's limits
// gives its own `highest` in place of kMaxRecordNumber.
// The values and ids are views, of the file's text most often.
RecordNumbers NumberRecords(const std::vector<std::string_view>& tagValues,
                            const std::vector<std::string_view>& xrefs = {}, std::int32_t highest = kMaxRecordNumber);

}  // namespace kinreach::gedcom
