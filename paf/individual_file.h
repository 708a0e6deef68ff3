// INDIV2.DAT: a header record that holds the highest RIN in use, then one
// 92-byte record per individual, the individual with RIN r at offset r * 92.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "paf/database.h"
#include "paf/file_names.h"
#include "paf/record_bytes.h"

namespace kinreach::paf {

using Rin = std::int32_t;

inline constexpr int kIndividualRecordSize = 92;
// The header record holds the highest RIN as decimal text in its
// characters 2 to 11.
inline constexpr int kHighestRinOffset = 1;
inline constexpr int kHighestRinWidth = 10;
// The sex code that marks a deleted record.
inline constexpr char kDeletedSex = 'D';

// One individual record, field for field as in the file.
struct IndividualRecord {
  std::int16_t surname = 0;
  std::int16_t given1 = 0;
  std::int16_t given2 = 0;
  std::int16_t given3 = 0;
  std::int16_t nameTitle = 0;
  ByteText<1> sex{};
  ByteText<4> birthDate{};
  std::int16_t birthPlace1 = 0;
  std::int16_t birthPlace2 = 0;
  std::int16_t birthPlace3 = 0;
  std::int16_t birthPlace4 = 0;
  ByteText<4> christeningDate{};
  std::int16_t christeningPlace1 = 0;
  std::int16_t christeningPlace2 = 0;
  std::int16_t christeningPlace3 = 0;
  std::int16_t christeningPlace4 = 0;
  ByteText<4> deathDate{};
  std::int16_t deathPlace1 = 0;
  std::int16_t deathPlace2 = 0;
  std::int16_t deathPlace3 = 0;
  std::int16_t deathPlace4 = 0;
  ByteText<4> burialDate{};
  std::int16_t burialPlace1 = 0;
  std::int16_t burialPlace2 = 0;
  std::int16_t burialPlace3 = 0;
  std::int16_t burialPlace4 = 0;
  ByteText<3> extraCode1{};
  std::int16_t extraValue1 = 0;
  ByteText<3> extraCode2{};
  std::int16_t extraValue2 = 0;
  ByteText<3> extraCode3{};
  std::int16_t extraValue3 = 0;
  std::int16_t extraValue4 = 0;
  std::int16_t extraValue5 = 0;
  std::int16_t parentMarriage = 0;
  ByteText<10> extraText{};
  std::int16_t extraValue6 = 0;

  bool operator==(const IndividualRecord&) const = default;
  bool IsDeleted() const { return sex[0] == kDeletedSex; }
};

// The highest RIN in use, from characters 2 to 11 of the header record.
// A missing or unreadable file is a fatal stop.
Rin ReadHighestRin(Database& database);

// The highest RIN whose record the file reaches, wholly or in part. Only a
// damaged header promises more than this.
Rin LastRinInFile(Database& database);

// Reads the individual with RIN `rin` into `record`, overwriting every field.
// A record the file does not reach reads as if its bytes were all zero.
void ReadIndividual(Database& database, Rin rin, IndividualRecord& record);

// What the count needs of an individual, read without decoding the rest of
// the record: whether it is deleted, and the marriage of its parents.
struct ParentLink {
  bool deleted = false;
  std::int16_t parentMarriage = 0;
};
// As ReadIndividual would give them, for any RIN.
ParentLink ReadParentLink(Database& database, Rin rin);

// Decoding and encoding of the 92 bytes, shared with the database writer.
void DecodeIndividual(const std::uint8_t* bytes, IndividualRecord& record);
void EncodeIndividual(const IndividualRecord& record, std::uint8_t* bytes);

}  // namespace kinreach::paf
