// Which field of the individual record each field of the form stands for:
// a name number for the names and places, a packed date for the dates, the
// sex code for Sex.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "paf/individual_file.h"
#include "paf/packed_date.h"
#include "search/form_layout.h"

namespace kinreach::search {

using NameNumberMember = std::int16_t paf::IndividualRecord::*;
using DateMember = paf::ByteText<4> paf::IndividualRecord::*;

// The record member of form field n is kRecordFields[n - 1]: a name number
// or a date, the other one null; both null for Sex.
struct RecordField {
  NameNumberMember nameNumber = nullptr;
  DateMember date = nullptr;
};

constexpr RecordField NumberField(NameNumberMember member) { return {member, nullptr}; }
constexpr RecordField DateField(DateMember member) { return {nullptr, member}; }

inline constexpr std::array<RecordField, kFormFieldCount> kRecordFields = [] {
  using R = paf::IndividualRecord;
  return std::array<RecordField, kFormFieldCount>{{
      NumberField(&R::surname),           NumberField(&R::given1),            RecordField{},  // Sex
      NumberField(&R::given2),            NumberField(&R::given3),            NumberField(&R::nameTitle),
      DateField(&R::birthDate),           NumberField(&R::birthPlace1),       NumberField(&R::birthPlace2),
      NumberField(&R::birthPlace3),       NumberField(&R::birthPlace4),       DateField(&R::christeningDate),
      NumberField(&R::christeningPlace1), NumberField(&R::christeningPlace2), NumberField(&R::christeningPlace3),
      NumberField(&R::christeningPlace4), DateField(&R::deathDate),           NumberField(&R::deathPlace1),
      NumberField(&R::deathPlace2),       NumberField(&R::deathPlace3),       NumberField(&R::deathPlace4),
      DateField(&R::burialDate),          NumberField(&R::burialPlace1),      NumberField(&R::burialPlace2),
      NumberField(&R::burialPlace3),      NumberField(&R::burialPlace4),
  }};
}();

// Each field's member is of the field's kind.
static_assert([] {
  for (int n = 1; n <= kFormFieldCount; ++n) {
    const RecordField& member = kRecordFields[static_cast<std::size_t>(n - 1)];
    const FieldKind kind = Field(n).kind;
    const bool isNumber = kind == FieldKind::Name || kind == FieldKind::Place;
    if ((member.nameNumber != nullptr) != isNumber) return false;
    if ((member.date != nullptr) != (kind == FieldKind::Date)) return false;
  }
  return true;
}());

inline std::int16_t NameNumberOf(const paf::IndividualRecord& record, int field) {
  return record.*kRecordFields[static_cast<std::size_t>(field - 1)].nameNumber;
}
inline const paf::PackedDate& DateOf(const paf::IndividualRecord& record, int field) {
  return record.*kRecordFields[static_cast<std::size_t>(field - 1)].date;
}
inline std::string_view SexOf(const paf::IndividualRecord& record) {
  return std::string_view(record.sex.data(), record.sex.size());
}

}  // namespace kinreach::search
