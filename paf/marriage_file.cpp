#include "paf/marriage_file.h"

#include "paf/record_bytes.h"

namespace kinreach::paf {
namespace {

namespace field {
constexpr int firstPartner = 0, secondPartner = 2, extraValue1 = 4, extraCode1 = 6, extraValue2 = 10;
constexpr int extraValue3 = 12, extraValue4 = 14, extraValue5 = 16, extraCode2 = 18, extraValue6 = 21;
constexpr int extraValue7 = 23, extraValue8 = 25, extraChar = 27;
}  // namespace field

template <typename Record, typename Int16, typename Text>
void ForEachField(Record& r, Int16 int16, Text text) {
  int16(field::firstPartner, r.firstPartner);
  int16(field::secondPartner, r.secondPartner);
  int16(field::extraValue1, r.extraValue1);
  text(field::extraCode1, r.extraCode1);
  int16(field::extraValue2, r.extraValue2);
  int16(field::extraValue3, r.extraValue3);
  int16(field::extraValue4, r.extraValue4);
  int16(field::extraValue5, r.extraValue5);
  text(field::extraCode2, r.extraCode2);
  int16(field::extraValue6, r.extraValue6);
  int16(field::extraValue7, r.extraValue7);
  int16(field::extraValue8, r.extraValue8);
  text(field::extraChar, r.extraChar);
}

}  // namespace

void DecodeMarriage(const std::uint8_t* bytes, MarriageRecord& record) {
  DecodeRecord(bytes, record, [](auto& r, auto int16, auto text) { ForEachField(r, int16, text); });
}

void EncodeMarriage(const MarriageRecord& record, std::uint8_t* bytes) {
  EncodeRecord(record, bytes, [](auto& r, auto int16, auto text) { ForEachField(r, int16, text); });
}

void ReadMarriage(Database& database, std::int16_t marriageNumber, MarriageRecord& record) {
  std::uint8_t bytes[kMarriageRecordSize] = {};
  // Number 0 would be the header and a negative one lies before the file:
  // only a damaged individual record holds such a number.
  if (marriageNumber >= 1) {
    database.ReadBytes(DatabaseFile::Marriages, static_cast<std::uint64_t>(marriageNumber) * kMarriageRecordSize,
                       bytes, sizeof bytes);
  }
  DecodeMarriage(bytes, record);
}

}  // namespace kinreach::paf
