#include "paf/individual_file.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "paf/record_bytes.h"
#include "platform/decimal_number.h"

namespace kinreach::paf {
namespace {

// Offsets of the fields within the 92-byte record.
namespace field {
constexpr int surname = 0, given1 = 2, given2 = 4, given3 = 6, nameTitle = 8, sex = 10;
constexpr int birthDate = 11, birthPlace = 15;
constexpr int christeningDate = 23, christeningPlace = 27;
constexpr int deathDate = 35, deathPlace = 39;
constexpr int burialDate = 47, burialPlace = 51;
constexpr int extraCode1 = 59, extraValue1 = 62, extraCode2 = 64, extraValue2 = 67;
constexpr int extraCode3 = 69, extraValue3 = 72, extraValue4 = 74, extraValue5 = 76;
constexpr int parentMarriage = 78, extraText = 80, extraValue6 = 90;
}  // namespace field

constexpr int kHeaderBytesRead = 21;

// Applies `visit` to every field in file order, with its offset, so that
// decoding and encoding cannot drift apart.
template <typename Record, typename Int16, typename Text>
void ForEachField(Record& r, Int16 int16, Text text) {
  int16(field::surname, r.surname);
  int16(field::given1, r.given1);
  int16(field::given2, r.given2);
  int16(field::given3, r.given3);
  int16(field::nameTitle, r.nameTitle);
  text(field::sex, r.sex);
  text(field::birthDate, r.birthDate);
  int16(field::birthPlace, r.birthPlace1);
  int16(field::birthPlace + 2, r.birthPlace2);
  int16(field::birthPlace + 4, r.birthPlace3);
  int16(field::birthPlace + 6, r.birthPlace4);
  text(field::christeningDate, r.christeningDate);
  int16(field::christeningPlace, r.christeningPlace1);
  int16(field::christeningPlace + 2, r.christeningPlace2);
  int16(field::christeningPlace + 4, r.christeningPlace3);
  int16(field::christeningPlace + 6, r.christeningPlace4);
  text(field::deathDate, r.deathDate);
  int16(field::deathPlace, r.deathPlace1);
  int16(field::deathPlace + 2, r.deathPlace2);
  int16(field::deathPlace + 4, r.deathPlace3);
  int16(field::deathPlace + 6, r.deathPlace4);
  text(field::burialDate, r.burialDate);
  int16(field::burialPlace, r.burialPlace1);
  int16(field::burialPlace + 2, r.burialPlace2);
  int16(field::burialPlace + 4, r.burialPlace3);
  int16(field::burialPlace + 6, r.burialPlace4);
  text(field::extraCode1, r.extraCode1);
  int16(field::extraValue1, r.extraValue1);
  text(field::extraCode2, r.extraCode2);
  int16(field::extraValue2, r.extraValue2);
  text(field::extraCode3, r.extraCode3);
  int16(field::extraValue3, r.extraValue3);
  int16(field::extraValue4, r.extraValue4);
  int16(field::extraValue5, r.extraValue5);
  int16(field::parentMarriage, r.parentMarriage);
  text(field::extraText, r.extraText);
  int16(field::extraValue6, r.extraValue6);
}

}  // namespace

void DecodeIndividual(const std::uint8_t* bytes, IndividualRecord& record) {
  DecodeRecord(bytes, record, [](auto& r, auto int16, auto text) { ForEachField(r, int16, text); });
}

void EncodeIndividual(const IndividualRecord& record, std::uint8_t* bytes) {
  EncodeRecord(record, bytes, [](auto& r, auto int16, auto text) { ForEachField(r, int16, text); });
}

Rin ReadHighestRin(Database& database) {
  std::uint8_t header[kHeaderBytesRead] = {};
  database.ReadBytes(DatabaseFile::Individuals, 0, header, sizeof header);
  const std::string_view field(reinterpret_cast<const char*>(header) + kHighestRinOffset, kHighestRinWidth);
  const platform::DecimalNumber number = platform::ReadDecimal(field);
  // Ten digits can exceed 32 bits; such a header is damaged, so hold the
  // largest RIN rather than wrap to a negative one.
  const std::int64_t magnitude = std::min<std::int64_t>(number.magnitude, INT32_MAX);
  return static_cast<Rin>(number.negative ? -magnitude : magnitude);
}

Rin LastRinInFile(Database& database) {
  const std::uint64_t records =
      (database.FileSize(DatabaseFile::Individuals) + kIndividualRecordSize - 1) / kIndividualRecordSize;
  if (records == 0) return 0;
  return records - 1 > INT32_MAX ? INT32_MAX : static_cast<Rin>(records - 1);
}

void ReadIndividual(Database& database, Rin rin, IndividualRecord& record) {
  std::uint8_t bytes[kIndividualRecordSize] = {};
  const std::uint64_t offset = static_cast<std::uint64_t>(static_cast<std::int64_t>(rin) < 0 ? 0 : rin) *
                               kIndividualRecordSize;
  database.ReadBytes(DatabaseFile::Individuals, offset, bytes, sizeof bytes);
  DecodeIndividual(bytes, record);
}

}  // namespace kinreach::paf
