/*
 * Converts marriage records between their 28 bytes and a struct, and reads either a whole marriage
 * or just its two partners through a Database. Decoding and encoding share one walk of the fields.
 * Both reads turn away numbers below 1 before working out an offset, and both then give partners
 * of 0.
 */
#include "paf/marriage_file.h"

#include "paf/record_bytes.h"

namespace kinreach::paf {
namespace {

namespace field {
// Numbers and codes follow one another without gaps: the three-byte code at 18 puts the next
// number at 21, and the single character at 27 completes the 28 bytes.
constexpr int kFirstPartner = 0, kSecondPartner = 2, kExtraValue1 = 4, kExtraCode1 = 6, kExtraValue2 = 10;
constexpr int kExtraValue3 = 12, kExtraValue4 = 14, kExtraValue5 = 16, kExtraCode2 = 18, kExtraValue6 = 21;
constexpr int kExtraValue7 = 23, kExtraValue8 = 25, kExtraChar = 27;
}  // namespace field

template <typename Record, typename Int16, typename Text>
void ForEachField(Record& r, Int16 int16, Text text) {
  int16(field::kFirstPartner, r.firstPartner);
  int16(field::kSecondPartner, r.secondPartner);
  int16(field::kExtraValue1, r.extraValue1);
  text(field::kExtraCode1, r.extraCode1);
  int16(field::kExtraValue2, r.extraValue2);
  int16(field::kExtraValue3, r.extraValue3);
  int16(field::kExtraValue4, r.extraValue4);
  int16(field::kExtraValue5, r.extraValue5);
  text(field::kExtraCode2, r.extraCode2);
  int16(field::kExtraValue6, r.extraValue6);
  int16(field::kExtraValue7, r.extraValue7);
  int16(field::kExtraValue8, r.extraValue8);
  text(field::kExtraChar, r.extraChar);
}

}  // namespace

void DecodeMarriage(const std::uint8_t* bytes, MarriageRecord& record) {
  DecodeRecord(bytes, record, [](auto& r, auto int16, auto text) { ForEachField(r, int16, text); });
}

void EncodeMarriage(const MarriageRecord& record, std::uint8_t* bytes) {
  EncodeRecord(record, bytes, [](auto& r, auto int16, auto text) { ForEachField(r, int16, text); });
}

void ReadMarriage(Database& database, std::int16_t marriageNumber, MarriageRecord& record) {
  // Zeroed because a number below 1 skips the read, and these bytes are then decoded as they
  // stand.
  std::uint8_t bytes[kMarriageRecordSize] = {};
  // Number 0 would be the header and a negative one lies before the file:
  // only a damaged individual record holds such a number.
  if (marriageNumber >= 1) {
    // Record 0 is the header, so the number needs no adjusting: marriage 3 starts at byte 84.
    database.ReadBytes(DatabaseFile::Marriages, static_cast<std::uint64_t>(marriageNumber) * kMarriageRecordSize,
                       bytes, sizeof bytes);
  }
  DecodeMarriage(bytes, record);
}

Partners ReadPartners(Database& database, std::int16_t marriageNumber) {
  // Has to come before the bytes are fetched: a negative number cast to unsigned would give an
  // enormous offset, and 0 would take partners from the header.
  if (marriageNumber < 1) return {};
  std::uint8_t scratch[kMarriageRecordSize];
  const std::uint8_t* bytes = database.BytesAt(
      DatabaseFile::Marriages, static_cast<std::uint64_t>(marriageNumber) * kMarriageRecordSize, sizeof scratch, scratch);
  return {GetInt16(bytes, field::kFirstPartner), GetInt16(bytes, field::kSecondPartner)};
}

}  // namespace kinreach::paf
