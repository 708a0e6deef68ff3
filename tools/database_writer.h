// Writes the three database files INDIV2.DAT, MARR2.DAT and NAME2.DAT from
// plain descriptions of individuals and marriages, the name file with its
// search tree. Used by the database builder, the tests and the sample.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinreach::tools {

// A place is up to four levels, most local first ("Leeds,Yorkshire,England").
struct EventSpec {
  std::string date;   // as typed: "ABT 12 MAR 1850", "5 JAN 1750/51", or empty
  std::string place;  // levels separated by commas, or empty
};

// The highest RIN a description may hold: a guard against a slip of the pen
// that would write a file of gigabytes.
inline constexpr std::int32_t kMaxDescribedRin = 1'000'000;

struct IndividualSpec {
  std::int32_t rin = 0;
  std::string surname;
  std::string given1, given2, given3;
  std::string title;
  char sex = ' ';  // 'M', 'F', ' ', or 'D' for a deleted record
  EventSpec birth, christening, death, burial;
  std::int16_t parentMarriage = 0;
};

struct MarriageSpec {
  std::int16_t number = 0;
  std::int32_t firstPartner = 0;  // 0 = none; written as 16 bits
  std::int32_t secondPartner = 0;
};

struct DatabaseSpec {
  std::vector<IndividualSpec> individuals;
  std::vector<MarriageSpec> marriages;
  // The header's highest RIN; by default the highest RIN described.
  std::optional<std::int32_t> highestRin;
};

// Texts are code page 437. Writes the three files into `linuxFolder`
// (which must exist), replacing files of the same names.
bool WriteDatabase(const DatabaseSpec& database, const std::string& linuxFolder, std::string& error);

// The readable description the builder takes (see docs/database-description.md).
bool ParseDatabaseDescription(std::string_view text, DatabaseSpec& database, std::string& error);

}  // namespace kinreach::tools
