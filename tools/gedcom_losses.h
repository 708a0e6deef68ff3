// What an import could not carry into the database, counted by kind, so
// that nothing is lost without a word: one line per kind that occurred.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kinreach::tools {

enum class Loss : std::size_t {
  NameCut,           // a name or title longer than 16 characters
  PlaceNameCut,      // a place level longer than 16 characters
  GivenNameDropped,  // a given name after the third
  OtherNameDropped,  // a NAME after an individual's first
  TitleDropped,      // a title, prefix or suffix beside the one title kept
  DateNotPacked,     // a date the packed date cannot hold
  EventDropped,      // a second birth, christening, death or burial
  PlaceLevelsCut,    // a place of more than four levels
  ParentsDropped,    // a family of parents after an individual's first
  PartnerDropped,    // a HUSB or WIFE after a family's first
  LetterPlain,       // a letter written as its plain form
  CharacterUnknown,  // a character written as "?"
  Last = CharacterUnknown,
};
inline constexpr std::size_t kLossKinds = static_cast<std::size_t>(Loss::Last) + 1;

class LossReport {
 public:
  void Add(Loss kind, int count = 1) { counts_[static_cast<std::size_t>(kind)] += count; }
  int Count(Loss kind) const { return counts_[static_cast<std::size_t>(kind)]; }

  // "3 names cut to 16 characters", one line for each kind that occurred,
  // in the order of the kinds.
  std::vector<std::string> Lines() const;

 private:
  std::array<int, kLossKinds> counts_{};
};

}  // namespace kinreach::tools
