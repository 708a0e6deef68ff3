// MARR2.DAT: a header record, then one 28-byte record per marriage, the
// marriage with number m at offset m * 28. The two partners are the parents
// of the individuals whose parentMarriage is m.
#pragma once

#include <cstdint>
#include <string_view>

#include "paf/database.h"
#include "paf/file_names.h"
#include "paf/individual_file.h"

namespace kinreach::paf {

inline constexpr int kMarriageRecordSize = 28;

struct MarriageRecord {
  std::int16_t firstPartner = 0;   // RIN; 0 = none
  std::int16_t secondPartner = 0;  // RIN; 0 = none
  std::int16_t extraValue1 = 0;
  ByteText<4> extraCode1{};
  std::int16_t extraValue2 = 0;
  std::int16_t extraValue3 = 0;
  std::int16_t extraValue4 = 0;
  std::int16_t extraValue5 = 0;
  ByteText<3> extraCode2{};
  std::int16_t extraValue6 = 0;
  std::int16_t extraValue7 = 0;
  std::int16_t extraValue8 = 0;
  ByteText<1> extraChar{};

  bool operator==(const MarriageRecord&) const = default;
};

// Reads marriage `marriageNumber` into `record`, overwriting every field.
// A record the file does not reach, or a number below 1 (only a damaged
// file holds one), reads as all zero bytes: a marriage without partners.
void ReadMarriage(Database& database, std::int16_t marriageNumber, MarriageRecord& record);

// The two partners of a marriage, as ReadMarriage would give them, read
// without decoding the rest of the record.
struct Partners {
  std::int16_t first = 0;
  std::int16_t second = 0;
};
Partners ReadPartners(Database& database, std::int16_t marriageNumber);

void DecodeMarriage(const std::uint8_t* bytes, MarriageRecord& record);
void EncodeMarriage(const MarriageRecord& record, std::uint8_t* bytes);

}  // namespace kinreach::paf
