// The database files made from individuals and marriages given one at a
// time: each individual is prepared as it is added (its RIN and texts
// checked, its dates packed, its places split, its texts numbered in the
// order first met) and kept as a small record of numbers, so that no
// description of all the individuals is held. The name tree is made at the
// end from the texts in the order first met.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbwriter/database_spec.h"
#include "dbwriter/interned_texts.h"
#include "dbwriter/place_levels.h"
#include "paf/database.h"
#include "paf/packed_date.h"

namespace kinreach::dbwriter {

class DatabaseBuilder {
 public:
  // What cannot be written is found here but told by Finish, so that its
  // message is the same whatever the order things are added in: the first
  // RIN out of range or described twice, else the first marriage at fault,
  // else the first individual whose texts, dates or places are refused.
  void Add(const IndividualSpec& individual);
  // Room for as many individuals in all, for a caller that knows.
  void Reserve(std::size_t individuals) { prepared_.reserve(individuals); }
  void AddMarriage(const MarriageSpec& marriage);
  // The header's highest RIN; by default the highest RIN added.
  void SetHighestRin(std::int32_t rin) { highestRin_ = rin; }

  std::size_t Individuals() const { return individuals_; }  // as many as were added
  std::size_t Marriages() const { return marriages_.size(); }

  // The files' bytes, as DatabaseFileBytes makes them (dbwriter/database_writer.h).
  // Called once: the prepared records are given up as the files are made.
  bool Finish(paf::DatabaseBytes& files, std::string& error);

 private:
  using PlaceNumbers = std::array<std::uint16_t, kPlaceLevels>;  // the levels' texts by number
  struct PreparedEvent {
    paf::PackedDate date{};
    PlaceNumbers place{};
  };
  // An individual as the record it becomes, its texts by number.
  struct PreparedIndividual {
    std::int32_t rin = 0;
    std::array<std::uint16_t, 5> names{};  // surname, three given names, title
    char sex = ' ';
    std::int16_t parentMarriage = 0;
    std::array<PreparedEvent, 4> events;  // birth, christening, death, burial
  };

  bool CheckRin(std::int32_t rin);
  bool Prepare(const IndividualSpec& individual, PreparedIndividual& prepared, std::string& error);
  bool PrepareEvent(const EventSpec& event, PreparedEvent& prepared, std::string& error);
  bool PreparePlace(std::string_view place, PlaceNumbers& numbers, std::string& error);
  bool IndividualFileBytes(const std::vector<std::int16_t>& nameNumbers, std::vector<std::uint8_t>& bytes,
                           std::string& error) const;

  std::size_t individuals_ = 0;
  std::vector<PreparedIndividual> prepared_;
  std::vector<bool> described_;  // by RIN
  std::vector<MarriageSpec> marriages_;
  std::optional<std::int32_t> highestRin_;
  InternedTexts texts_;
  // Each place met, by its whole text: a file names the same places again
  // and again, and a place's numbers, once given, stay.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, PlaceNumbers, TextHash, std::equal_to<>> places_;
  std::string rinFault_;      // the first RIN at fault, when one is
  std::string recordFault_;   // the first individual refused otherwise
};

}  // namespace kinreach::dbwriter
