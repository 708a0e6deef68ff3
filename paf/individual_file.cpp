/*
 * Turns the bytes of an individual's record into a struct and back, and reads records, the highest
 * RIN and parent links through a Database. Both directions of the conversion run over one walk of
 * the fields, which pairs each offset with its struct member. The reads share one rule for placing
 * a RIN in the file, so a whole record and a parent link read for the same RIN come from the same
 * bytes.
 */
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
// The fields lie end to end without padding, so after the single sex byte at 10 many two-byte
// numbers start at odd offsets. The last one, at 90, ends the record at 92.
constexpr int kSurname = 0, kGiven1 = 2, kGiven2 = 4, kGiven3 = 6, kNameTitle = 8, kSex = 10;
constexpr int kBirthDate = 11, kBirthPlace = 15;
constexpr int kChristeningDate = 23, kChristeningPlace = 27;
constexpr int kDeathDate = 35, kDeathPlace = 39;
constexpr int kBurialDate = 47, kBurialPlace = 51;
constexpr int kExtraCode1 = 59, kExtraValue1 = 62, kExtraCode2 = 64, kExtraValue2 = 67;
constexpr int kExtraCode3 = 69, kExtraValue3 = 72, kExtraValue4 = 74, kExtraValue5 = 76;
constexpr int kParentMarriage = 78, kExtraText = 80, kExtraValue6 = 90;
}  // namespace field

// Must stay at least 11, as the RIN's digits take up bytes 1 to 10 of the header.
constexpr int kHeaderBytesRead = 21;

// A negative RIN, which only a damaged file holds, reads the header record.
std::uint64_t RecordOffset(Rin rin) { return static_cast<std::uint64_t>(rin < 0 ? 0 : rin) * kIndividualRecordSize; }

// Applies `visit` to every field in file order, with its offset, so that
// decoding and encoding cannot drift apart.
template <typename Record, typename Int16, typename Text>
void ForEachField(Record& r, Int16 int16, Text text) {
  int16(field::kSurname, r.surname);
  int16(field::kGiven1, r.given1);
  int16(field::kGiven2, r.given2);
  int16(field::kGiven3, r.given3);
  int16(field::kNameTitle, r.nameTitle);
  text(field::kSex, r.sex);
  text(field::kBirthDate, r.birthDate);
  int16(field::kBirthPlace, r.birthPlace1);
  // The four places of an event are adjacent two-byte numbers: for the birth at 15, 17, 19 and 21,
  // ending where the christening date starts at 23.
  int16(field::kBirthPlace + 2, r.birthPlace2);
  int16(field::kBirthPlace + 4, r.birthPlace3);
  int16(field::kBirthPlace + 6, r.birthPlace4);
  text(field::kChristeningDate, r.christeningDate);
  int16(field::kChristeningPlace, r.christeningPlace1);
  int16(field::kChristeningPlace + 2, r.christeningPlace2);
  int16(field::kChristeningPlace + 4, r.christeningPlace3);
  int16(field::kChristeningPlace + 6, r.christeningPlace4);
  text(field::kDeathDate, r.deathDate);
  int16(field::kDeathPlace, r.deathPlace1);
  int16(field::kDeathPlace + 2, r.deathPlace2);
  int16(field::kDeathPlace + 4, r.deathPlace3);
  int16(field::kDeathPlace + 6, r.deathPlace4);
  text(field::kBurialDate, r.burialDate);
  int16(field::kBurialPlace, r.burialPlace1);
  int16(field::kBurialPlace + 2, r.burialPlace2);
  int16(field::kBurialPlace + 4, r.burialPlace3);
  int16(field::kBurialPlace + 6, r.burialPlace4);
  text(field::kExtraCode1, r.extraCode1);
  int16(field::kExtraValue1, r.extraValue1);
  text(field::kExtraCode2, r.extraCode2);
  int16(field::kExtraValue2, r.extraValue2);
  text(field::kExtraCode3, r.extraCode3);
  int16(field::kExtraValue3, r.extraValue3);
  int16(field::kExtraValue4, r.extraValue4);
  int16(field::kExtraValue5, r.extraValue5);
  int16(field::kParentMarriage, r.parentMarriage);
  text(field::kExtraText, r.extraText);
  int16(field::kExtraValue6, r.extraValue6);
}

}  // namespace

void DecodeIndividual(const std::uint8_t* bytes, IndividualRecord& record) {
  // ForEachField is a template and cannot be passed by itself; the generic lambda leaves its types
  // to be settled by the call.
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
  // The limit is applied before the sign, so a negative header gives -2147483647 at the lowest,
  // which still fits a Rin.
  return static_cast<Rin>(number.negative ? -magnitude : magnitude);
}

Rin LastRinInFile(Database& database) {
  // Rounds up so that a record cut short still counts. A file of 200 bytes gives 291 / 92 = 3
  // records, the header and RINs 1 and 2, so the result is 2.
  const std::uint64_t records =
      (database.FileSize(DatabaseFile::Individuals) + kIndividualRecordSize - 1) / kIndividualRecordSize;
  // Without this an empty file would make the unsigned records - 1 wrap round to a huge number.
  if (records == 0) return 0;
  return records - 1 > INT32_MAX ? INT32_MAX : static_cast<Rin>(records - 1);
}

void ReadIndividual(Database& database, Rin rin, IndividualRecord& record) {
  std::uint8_t bytes[kIndividualRecordSize] = {};
  database.ReadBytes(DatabaseFile::Individuals, RecordOffset(rin), bytes, sizeof bytes);
  DecodeIndividual(bytes, record);
}

// Takes two fields straight from the record's bytes, which may still lie in the database's cached
// page. Both are copied into the result, so nothing keeps a pointer that the next read would end.
ParentLink ReadParentLink(Database& database, Rin rin) {
  std::uint8_t scratch[kIndividualRecordSize];
  const std::uint8_t* bytes = database.BytesAt(DatabaseFile::Individuals, RecordOffset(rin), sizeof scratch, scratch);
  return {bytes[field::kSex] == static_cast<std::uint8_t>(kDeletedSex), GetInt16(bytes, field::kParentMarriage)};
}

}  // namespace kinreach::paf
