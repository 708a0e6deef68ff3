// Writes the three database files INDIV2.DAT, MARR2.DAT and NAME2.DAT from
// plain descriptions of individuals and marriages, the name file with its
// search tree. Used by the database builder, the tests and the sample.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"
#include "paf/individual_file.h"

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

// Writes the three files into `linuxFolder` (which must exist), replacing
// files of the same names, as one step for every reader of the folder
// (paf/database_switch.h), holding the folder's lock throughout; refused
// while another writer or a count holds it. RINs from 1 to the highest
// described that are not described become deleted records; marriages not
// described have no partners. False, with `error` naming the individual or
// marriage at fault, for a database that cannot be written as described;
// nothing is written then.
bool WriteDatabase(const DatabaseSpec& database, const std::string& linuxFolder, std::string& error);
// The same for the files' bytes, made already by DatabaseFileBytes.
bool WriteDatabaseBytes(const paf::DatabaseBytes& bytes, const std::string& linuxFolder, std::string& error);
// Set to 1 or 2 in a test, the writer stops itself after that many of its
// three renames, to be killed there.
inline constexpr const char* kStopAfterRenamesVariable = "KINREACH_TEST_STOP_AFTER_RENAMES";

// The same files' bytes, in memory, for a database that is read at once.
bool DatabaseFileBytes(const DatabaseSpec& database, paf::DatabaseBytes& files, std::string& error);

}  // namespace kinreach::dbwriter
