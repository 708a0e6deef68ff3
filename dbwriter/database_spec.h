// Plain descriptions of the individuals and marriages of a database, as
// the database writer takes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "paf/individual_file.h"
#include "paf/packed_date.h"

namespace kinreach::dbwriter {

// Texts are code page 437; a name, title or place level is at most 16
// characters, and texts that differ only in the case of a-z share one entry
// of the name file.

// The date as typed (dbwriter/typed_date.h): "ABT 12 MAR 1850",
// "5 JAN 1750/51", or empty. The place: up to four levels, most local first,
// separated by commas ("Leeds, Yorkshire, England"), or empty.
struct EventSpec {
  std::string date;
  std::string place;
  // The date as ParseTypedDate packed it already, for a describer that
  // checked the date so: the writer takes it rather than reading the text
  // again.
  std::optional<paf::PackedDate> packedDate{};

  bool operator==(const EventSpec&) const = default;
};

// The highest RIN a description may hold: a guard against a slip of the pen
// that would write a file of gigabytes.
inline constexpr std::int32_t kMaxDescribedRin = 1'000'000;

using paf::kDeletedSex;  // the sex code of a deleted record

struct IndividualSpec {
  std::int32_t rin = 0;
  std::string surname;
  std::string given1, given2, given3;
  std::string title;
  char sex = ' ';  // 'M', 'F', ' ', or kDeletedSex
  EventSpec birth, christening, death, burial;
  std::int16_t parentMarriage = 0;

  bool operator==(const IndividualSpec&) const = default;
};

struct MarriageSpec {
  std::int16_t number = 0;
  std::int32_t firstPartner = 0;  // 0 = none; written as 16 bits
  std::int32_t secondPartner = 0;

  bool operator==(const MarriageSpec&) const = default;
};

struct DatabaseSpec {
  std::vector<IndividualSpec> individuals;
  std::vector<MarriageSpec> marriages;
  // The header's highest RIN; by default the highest RIN described.
  std::optional<std::int32_t> highestRin;

  bool operator==(const DatabaseSpec&) const = default;
};

}  // namespace kinreach::dbwriter
